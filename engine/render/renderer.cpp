/*
 * Counts the draw calls a list would need and provides the GPU-less side of rendering. The null
 * renderer and the blank target both rely on the same batch count, and add it to counters they can
 * share. A blank target rasterises nothing: it remembers one clear colour and fills the whole
 * image with it when read.
 */
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

namespace {
// What a command draws from: a packed picture's page, else the picture itself.
const Texture* source(const DrawCommand& c) {
    const Texture* t = c.texture.get();
    return t && t->page() ? t->page() : t;
}
}  // namespace

int countBatches(const DrawList& list) {
    int calls = 0;
    const DrawCommand* prev = nullptr;
    for (const auto& c : list) {
        if (c.kind != DrawCommand::Kind::Triangles) {
            // Forgetting the previous command forces a new call after it: two triangle commands
            // with equal texture and blend count as one, but as two with a clip command between
            // them.
            prev = nullptr;
            continue;
        }
        // A command without indices draws nothing, so it neither counts nor breaks the batch
        // around it.
        if (c.indices.empty()) continue;
        if (!prev || source(*prev) != source(c) || !(prev->blend == c.blend)) ++calls;
        prev = &c;
    }
    return calls;
}

void NullRenderer::drawFrame(const DrawList& list, Size, Size) {
    drawCalls_ = countBatches(list);
    ++counters_->frames;
    counters_->drawCalls += uint64_t(drawCalls_);
    if (keepFrames) last_ = list;
}

// Passing the counters on makes canvas draws show up in this renderer's totals.
std::unique_ptr<CanvasTarget> Renderer::createCanvas(int width, int height, bool) {
    return std::make_unique<BlankCanvasTarget>(width, height, counters_);
}

BlankCanvasTarget::BlankCanvasTarget(int width, int height, std::shared_ptr<RenderCounters> counters)
    : texture_(make<Texture>("", std::max(width, 0), std::max(height, 0))), counters_(std::move(counters)) {
    texture_->flippedV = true;
}

void BlankCanvasTarget::clear(Color4F c, float, int) {
    // Clamps first, then adds 0.5 so that the cast rounds to nearest: 0.5 becomes 128, and 1.7
    // becomes 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    fill_ = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void BlankCanvasTarget::draw(const DrawList& list) {
    drawCalls_ = countBatches(list);
    if (counters_) counters_->drawCalls += uint64_t(drawCalls_);
}

Image BlankCanvasTarget::read() {
    Image img;
    img.width = texture_->width();
    img.height = texture_->height();
    img.premultiplied = true;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = fill_.r;
        img.rgba[i + 1] = fill_.g;
        img.rgba[i + 2] = fill_.b;
        img.rgba[i + 3] = fill_.a;
    }
    return img;
}

}  // namespace engine
