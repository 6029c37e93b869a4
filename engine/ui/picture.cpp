/*
 * Loads, measures and draws pictures for widgets. All three steps accept a missing picture: an
 * empty name loads as null, a null or empty texture measures zero, and drawing one adds no
 * command.
 */
#include "engine/ui/picture.h"

#include "engine/platform/engine.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/node.h"

namespace engine {

RefPtr<Texture> loadPicture(const std::string& file) {
    if (file.empty()) return nullptr;
    Engine* e = Engine::current();
    // Without an engine there is no texture cache to ask, so a 0 x 0 texture stands in.
    if (!e) return make<Texture>(file, 0, 0);
    return e->textures().get(file);
}

Size pictureSize(const Texture* texture) {
    if (!texture || texture->empty()) return {};
    return {float(texture->width()), float(texture->height())};
}

void drawPicture(DrawPass& pass, const Node& node, Texture* texture, const Affine& world, Rect box,
                 uint8_t opacity) {
    if (!texture || texture->empty() || opacity == 0) return;
    if (box.size.width <= 0 || box.size.height <= 0) return;
    if (!pass.sees(world, box)) return;
    // v = 0 is the picture's top row as uploaded; v0 belongs to the quad's bottom edge.
    float v0 = 1, v1 = 0;
    if (texture->flippedV) { v0 = 0; v1 = 1; }
    // Added only after the early returns, so a skipped picture leaves no command behind.
    auto& cmd = pass.add(&node, node.globalZ());
    cmd.texture = RefPtr<Texture>(texture);
    appendQuad(cmd, world, box, 0, v0, 1, v1, node.premultipliedColor(opacity));
}

}  // namespace engine
