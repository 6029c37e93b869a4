/*
 * Collects nodes into a draw pass and hands the finished list to an off-screen target, whose
 * texture this sprite shows. Between begin() and end() drawing is deferred; outside them each
 * drawNode() flushes itself. Clearing or reading while open flushes first, so the target is up to
 * date with the calls made before it.
 */
#include "engine/render/render_canvas.h"

#include <algorithm>

#include "engine/platform/background_work.h"
#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/render/image_io.h"

namespace engine {

namespace {

// Falls back to a blank target when there is no engine or the renderer returns none, so `target_`
// is never null.
std::unique_ptr<CanvasTarget> makeTarget(int w, int h, bool depthStencil) {
    Engine* e = Engine::current();
    if (e) {
        if (auto t = e->renderer().createCanvas(w, h, depthStencil)) return t;
    }
    return std::make_unique<BlankCanvasTarget>(w, h);
}

}  // namespace

// Members are initialised in declaration order, so the clamped width_ and height_ are ready when
// the target and pass use them.
RenderCanvas::RenderCanvas(int width, int height, bool depthStencil)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depthStencil_(depthStencil),
      target_(makeTarget(width_, height_, depthStencil)),
      pass_(std::make_unique<DrawPass>(Rect(0, 0, float(width_), float(height_)))) {
    setTexture(target_->texture());
    target_->clear({0, 0, 0, 0});
}

// Defined here, where DrawPass is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
RenderCanvas::~RenderCanvas() = default;

void RenderCanvas::clear(Color4F c, float depth, int stencil) {
    if (open_) flush();
    // The target expects premultiplied colour: (1, 0.5, 0, 0.5) is passed as (0.5, 0.25, 0, 0.5).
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
    // 255 starts the subtree at full opacity, whatever the parent's is.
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

std::string RenderCanvas::savePath(const std::string& file) {
    if (file.empty() || file.front() == '/') return file;
    Engine* e = Engine::current();
    return e ? e->files().inWritableDir(file) : joinPath(".", file);
}

bool RenderCanvas::saveToFile(const std::string& file) {
    std::string path = savePath(file);
    return !path.empty() && savePng(path, readPixels());
}

Image RenderCanvas::saveToFileInBackground(const std::string& file, std::function<void(bool)> done) {
    Image img = readPixels();
    std::string path = savePath(file);
    Engine* e = Engine::current();
    if (!e) {
        bool saved = !path.empty() && savePng(path, img);
        if (done) done(saved);
        return img;
    }
    // The job owns copies of the path and pixels, so later drawing, or the canvas going away, does
    // not affect what is saved.
    e->background().run([path, pixels = img] { return !path.empty() && savePng(path, pixels); }, std::move(done));
    return img;
}

RefPtr<Texture> RenderCanvas::canvasTexture() const { return target_->texture(); }

int RenderCanvas::lastDrawCalls() const { return target_->lastDrawCalls(); }

}  // namespace engine
