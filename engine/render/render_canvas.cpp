#include "engine/render/render_canvas.h"

#include <algorithm>

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/render/image_io.h"

namespace engine {

namespace {

std::unique_ptr<CanvasTarget> makeTarget(int w, int h, bool depthStencil) {
    Engine* e = Engine::current();
    if (e) {
        if (auto t = e->renderer().createCanvas(w, h, depthStencil)) return t;
    }
    return std::make_unique<BlankCanvasTarget>(w, h);
}

}  // namespace

RenderCanvas::RenderCanvas(int width, int height, bool depthStencil)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depthStencil_(depthStencil),
      target_(makeTarget(width_, height_, depthStencil)),
      pass_(std::make_unique<DrawPass>()) {
    setTexture(target_->texture());
    target_->clear({0, 0, 0, 0});
}

RenderCanvas::~RenderCanvas() = default;

void RenderCanvas::clear(Color4F c, float depth, int stencil) {
    if (open_) flush();
    target_->clear({c.r * c.a, c.g * c.a, c.b * c.a, c.a}, depth, stencil);
}

void RenderCanvas::begin() {
    open_ = true;
}

void RenderCanvas::beginWithClear(Color4F color, float depth, int stencil) {
    begin();
    clear(color, depth, stencil);
}

void RenderCanvas::drawNode(Node* node) {
    if (!node) return;
    Node* parent = node->parent();
    Affine parentWorld = parent ? parent->nodeToWorld() : Affine::identity();
    node->visit(*pass_, parentWorld, 255);
    if (!open_) flush();
}

void RenderCanvas::end() {
    if (!open_) return;
    flush();
    open_ = false;
}

void RenderCanvas::flush() {
    if (pass_->empty()) return;
    DrawList list = pass_->finish();
    target_->draw(list);
}

Image RenderCanvas::readPixels() {
    if (open_) flush();
    return target_->read();
}

bool RenderCanvas::saveToFile(const std::string& file) {
    if (file.empty()) return false;
    std::string path = file;
    if (file.front() != '/') {
        Engine* e = Engine::current();
        path = (e ? e->files().writableDir() : std::string("./")) + file;
    }
    Image img = readPixels();
    return savePng(path, img);
}

RefPtr<Texture> RenderCanvas::canvasTexture() const { return target_->texture(); }

int RenderCanvas::lastDrawCalls() const { return target_->lastDrawCalls(); }

}  // namespace engine
