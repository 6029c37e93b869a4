// The renderer's input: an ordered list of draw commands produced by visiting a
// node tree. The null renderer only counts them; the GL renderer batches them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "engine/render/texture.h"

namespace engine {

class Node;

// GL blend factor numbers, so that files and the game can name any pair.
namespace gl_factor {
constexpr uint32_t Zero = 0;
constexpr uint32_t One = 1;
constexpr uint32_t SrcColor = 0x0300;
constexpr uint32_t OneMinusSrcColor = 0x0301;
constexpr uint32_t SrcAlpha = 0x0302;
constexpr uint32_t OneMinusSrcAlpha = 0x0303;
constexpr uint32_t DstAlpha = 0x0304;
constexpr uint32_t OneMinusDstAlpha = 0x0305;
constexpr uint32_t DstColor = 0x0306;
constexpr uint32_t OneMinusDstColor = 0x0307;
}  // namespace gl_factor

struct BlendFunc {
    uint32_t src = gl_factor::One;
    uint32_t dst = gl_factor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // True when a fully transparent quad leaves the target as it was, so it
    // need not be drawn. Erasing pairs such as (zero, one-minus-dst-alpha) still act.
    constexpr bool keepsTargetWhenClear() const {
        return dst == gl_factor::One || dst == gl_factor::OneMinusSrcAlpha || dst == gl_factor::OneMinusSrcColor;
    }
};

// One corner of a textured triangle; positions are in the pass's space
// (world units for the screen, canvas units for a canvas). Colour is premultiplied.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct DrawCommand {
    enum class Kind {
        Triangles,    // verts/indices with texture (null texture: plain colour) and blend
        ClipBegin,    // stencil content follows, until ClipContent
        ClipContent,  // clipped content follows, until ClipEnd
        ClipEnd,
        ScissorPush,  // rectangle clip in pass units, nests by intersection
        ScissorPop,
    };
    Kind kind = Kind::Triangles;
    RefPtr<Texture> texture;
    BlendFunc blend;
    std::vector<Vertex> verts;
    std::vector<uint16_t> indices;
    const Node* node = nullptr;  // who emitted it, for tests and dumps
    float alphaThreshold = 1.0f;  // ClipBegin
    bool inverted = false;        // ClipBegin
    Rect scissor;                 // ScissorPush
};

using DrawList = std::vector<DrawCommand>;

// Appends a quad (two triangles) for the rectangle `local` taken through `world`,
// with texture coordinates u0..u1 / v0..v1 (v0 at the bottom edge; v = 0 is the
// picture's top row as uploaded).
void appendQuad(DrawCommand& cmd, const Affine& world, const Rect& local,
                float u0, float v0, float u1, float v1, Color4 premultiplied);

}  // namespace engine
