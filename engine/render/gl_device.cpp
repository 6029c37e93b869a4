/*
 * Turns draw lists into GL calls in two steps. build() merges neighbouring triangle commands into
 * shared vertex and index arrays with a list of ops, and run() uploads the arrays and walks the
 * ops, keeping the clip and scissor state as it goes. execute() does both at once, after making
 * the pictures ready. The alive flag is set by init() and cleared by shutdown() and abandon(), and
 * drawing does nothing while it is false. After a context loss, restore() runs init() again and
 * then brings back the registered canvases.
 */
#include "engine/render/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl_canvas.h"

namespace engine {

namespace {

// Indices are 16-bit, so one call draws at most this many vertices.
constexpr size_t kMaxBatchVertices = 65536;
// One stencil bit per clipping level.
constexpr int kMaxClipLevels = 8;

bool validFactor(uint32_t f, bool source) {
    switch (f) {
        case GL_ZERO: case GL_ONE:
        case GL_SRC_COLOR: case GL_ONE_MINUS_SRC_COLOR:
        case GL_SRC_ALPHA: case GL_ONE_MINUS_SRC_ALPHA:
        case GL_DST_ALPHA: case GL_ONE_MINUS_DST_ALPHA:
        case GL_DST_COLOR: case GL_ONE_MINUS_DST_COLOR:
        case GL_CONSTANT_COLOR: case GL_ONE_MINUS_CONSTANT_COLOR:
        case GL_CONSTANT_ALPHA: case GL_ONE_MINUS_CONSTANT_ALPHA:
            return true;
        // GL ES 2 accepts this factor for the source but not for the destination.
        case GL_SRC_ALPHA_SATURATE:
            return source;
        default:
            return false;
    }
}

// Factors come from data files; a pair GL would reject draws with the default.
BlendFunc checkedBlend(BlendFunc b) {
    if (validFactor(b.src, true) && validFactor(b.dst, false)) return b;
    return {};
}

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Rounds the edges, not the size, so rectangles that share an edge in units share it in pixels
// too. With 100 units over 200 pixels, 10.3..20.4 becomes 21..41, a width of 20. Edges past the
// target are clamped to it.
PixelRect toPixels(const Rect& r, const GlTarget& t) {
    float sx = t.units.width > 0 ? t.pixelWidth / t.units.width : 1;
    float sy = t.units.height > 0 ? t.pixelHeight / t.units.height : 1;
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = std::clamp(px(r.minX() * sx), 0, t.pixelWidth), x1 = std::clamp(px(r.maxX() * sx), 0, t.pixelWidth);
    int y0 = std::clamp(px(r.minY() * sy), 0, t.pixelHeight), y1 = std::clamp(px(r.maxY() * sy), 0, t.pixelHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give zero width or height, never a negative size, which
    // glScissor would reject.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

GlDevice::~GlDevice() {
    // Only shutdown() may touch GL: by now the context may be gone.
}

bool GlDevice::init(std::string& error) {
    if (!plain_.build(false, error) || !alphaTest_.build(true, error)) return false;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // A single white pixel that build() uses for commands without a picture, so plain colour needs
    // no program of its own and such commands can merge with each other.
    glGenTextures(1, &white_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    textures_.init();
    alive_ = glGetError() == GL_NO_ERROR;
    if (!alive_) error = "GL objects could not be made";
    return alive_;
}

void GlDevice::shutdown() {
    if (!alive_) return;
    // Has to come before alive_ turns false, while the context can still take the deletes.
    textures_.shutdown();
    plain_.release();
    alphaTest_.release();
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteTextures(1, &white_);
    vbo_ = ibo_ = white_ = 0;
    alive_ = false;
}

void GlDevice::removeCanvas(GlCanvasTarget* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void GlDevice::keepCanvases() {
    if (!alive_) return;
    for (GlCanvasTarget* c : canvases_) c->keep();
}

void GlDevice::abandon() {
    alive_ = false;
    plain_.abandon();
    alphaTest_.abandon();
    vbo_ = ibo_ = white_ = 0;
    // A new context may hand out the same program names again, so the remembered one means nothing
    // now.
    currentProgram_ = 0;
    scratch_.clear();
    textures_.abandon();
    for (GlCanvasTarget* c : canvases_) c->abandon();
}

bool GlDevice::restore(std::string& error) {
    if (alive_) return true;
    // Must come before the canvases: their restore() returns early unless the device is alive.
    if (!init(error)) return false;
    for (GlCanvasTarget* c : canvases_) c->restore();
    return true;
}

void GlDevice::Batch::clear() {
    verts.clear();
    indices.clear();
    ops.clear();
    pictures.clear();
}

// Fills `batch` in list order, so overlapping pictures keep their order on screen. Only the latest
// draw op can grow; an earlier one with the same texture is not reopened, since that would move
// triangles beneath what was drawn in between.
void GlDevice::build(const DrawList& list, const GlTarget& target, Batch& batch) {
    batch.clear();
    long open = -1;  // the draw op that can still take more triangles
    for (const auto& cmd : list) {
        if (cmd.kind != DrawCommand::Kind::Triangles) {
            // Triangles after a clip or scissor step are drawn under other state, so they can't
            // join an op from before it.
            open = -1;
            Batch::Op op;
            op.kind = cmd.kind;
            op.alphaThreshold = cmd.alphaThreshold;
            op.inverted = cmd.inverted;
            op.scissor = cmd.scissor;
            batch.ops.push_back(op);
            continue;
        }
        size_t nv = cmd.verts.size();
        if (cmd.indices.empty() || nv == 0 || nv > kMaxBatchVertices) continue;
        // All commands share one vertex buffer, so an index past this command's vertices would
        // reach into another's or past the end.
        if (std::any_of(cmd.indices.begin(), cmd.indices.end(), [&](uint16_t i) { return i >= nv; })) continue;
        Texture* picture = cmd.texture.get();
        GLuint tex = picture ? textures_.handleFor(picture) : white_;
        textures_.drawn(picture);
        // A zero name means the picture is not on the GPU, and GL leaves sampling the texture
        // being drawn into undefined. Skipping leaves `open` as it was, so the commands on either
        // side can still merge.
        if (!tex || tex == target.ownTexture) continue;
        BlendFunc blend = checkedBlend(cmd.blend);
        if (open >= 0) {
            const Batch::Op& o = batch.ops[size_t(open)];
            // Compares GL names, not pictures, so two pictures packed in one page can share an op.
            // The vertex limit keeps indices within 16 bits: an op holding 65534 vertices can't
            // take a quad, as 65538 is over 65536.
            if (o.texture != tex || !(o.blend == blend) ||
                batch.verts.size() - o.vertexStart + nv > kMaxBatchVertices)
                open = -1;
        }
        if (open < 0) {
            Batch::Op op;
            op.texture = tex;
            op.blend = blend;
            op.vertexStart = static_cast<uint32_t>(batch.verts.size());
            op.indexStart = static_cast<uint32_t>(batch.indices.size());
            batch.ops.push_back(op);
            open = static_cast<long>(batch.ops.size()) - 1;
            // One picture per op holds its GL name: packed ones keep their page alive.
            if (picture) batch.pictures.push_back(cmd.texture);
        }
        Batch::Op& o = batch.ops[size_t(open)];
        // Indices count from the op's first vertex, and run() shifts the attribute pointers to
        // match. If the op starts at vertex 100 and 104 are stored, base is 4.
        auto base = static_cast<uint16_t>(batch.verts.size() - o.vertexStart);
        size_t first = batch.verts.size();
        batch.verts.insert(batch.verts.end(), cmd.verts.begin(), cmd.verts.end());
        if (GlTextures::UvMap m = textures_.uvMap(picture); !m.identity()) {
            for (size_t i = first; i < batch.verts.size(); ++i) {
                // Maps coordinates of the whole picture to its place in the texture: with u0 =
                // 0.25 and su = 0.5, u = 1 becomes 0.75.
                batch.verts[i].u = m.u0 + batch.verts[i].u * m.su;
                batch.verts[i].v = m.v0 + batch.verts[i].v * m.sv;
            }
        }
        for (uint16_t i : cmd.indices) batch.indices.push_back(static_cast<uint16_t>(base + i));
        o.indexCount += static_cast<uint32_t>(cmd.indices.size());
    }
}

int GlDevice::execute(const DrawList& list, const GlTarget& target) {
    if (!alive_) return 0;
    // Waits for the pictures, as build() would leave out those not on the GPU yet.
    textures_.prepare(list, true);
    build(list, target, scratch_);
    int calls = run(scratch_, target);
    scratch_.clear();  // holds no pictures between calls
    return calls;
}

void GlDevice::useProgram(GlProgram& p) {
    if (currentProgram_ == p.id()) return;
    glUseProgram(p.id());
    currentProgram_ = p.id();
}

int GlDevice::run(const Batch& batch, const GlTarget& target) {
    if (!alive_) return 0;
    textures_.drainReleases();

    // Sets a known starting state, since canvases and clears change it between runs. An empty
    // batch still gets this far before returning.
    glViewport(0, 0, target.pixelWidth, target.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    if (batch.ops.empty()) return 0;

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.verts.size() * sizeof(Vertex)), batch.verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size() * sizeof(uint16_t)), batch.indices.data(),
                 GL_STREAM_DRAW);

    // Pass units to clip space: (0,0)-(units) fills the target.
    float sx = target.units.width > 0 ? 2.0f / target.units.width : 0;
    float sy = target.units.height > 0 ? 2.0f / target.units.height : 0;
    for (GlProgram* p : {&plain_, &alphaTest_}) {
        glUseProgram(p->id());
        // Scale first, then shift by -1: with 800 units across, sx is 0.0025, so x = 400 lands at
        // 0, the middle, and x = 800 at 1.
        glUniform4f(p->mapUniform(), sx, sy, -1.0f, -1.0f);
    }
    // The loop above bound programs behind useProgram()'s back, so the record is reset to force a
    // real bind.
    currentProgram_ = 0;
    useProgram(plain_);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(kAttribPos);
    glEnableVertexAttribArray(kAttribUv);
    glEnableVertexAttribArray(kAttribColor);

    // No draw op has texture 0 and no checked blend equals this pair, so the first draw sets both.
    GLuint boundTexture = 0;
    BlendFunc blend{~0u, ~0u};
    int calls = 0;

    // Clipping state: one stencil bit per applied level. A stencil section runs
    // from ClipBegin to its ClipContent; markers nested inside it are ignored.
    std::vector<bool> levels;  // per open clipping node: did it get a stencil bit?
    // Outside a stencil section this equals the number of true entries in `levels`, and the bits
    // below it are the ones in use.
    int applied = 0;
    int stencilNest = 0;
    bool skipStencil = false;
    std::vector<PixelRect> scissors;
    // Lets content through where every applied level has its bit set: with two levels the mask is
    // 3, and a pixel holding 1 or 2 fails. The zero write mask keeps content from changing the
    // bits.
    auto contentTest = [&] {
        if (applied == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        GLuint mask = (1u << applied) - 1;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    };

    for (const Batch::Op& op : batch.ops) {
        switch (op.kind) {
            case DrawCommand::Kind::Triangles: {
                // Without a stencil bit, the shape that was meant to cut would show up as a
                // visible picture, so it is dropped.
                if (stencilNest > 0 && skipStencil) break;
                if (op.texture != boundTexture) {
                    glBindTexture(GL_TEXTURE_2D, op.texture);
                    boundTexture = op.texture;
                }
                if (!(op.blend == blend)) {
                    glBlendFunc(op.blend.src, op.blend.dst);
                    blend = op.blend;
                }
                // With a buffer bound, the pointers are byte offsets. Starting them at the op's
                // first vertex is what makes its 16-bit indices right.
                const char* base = reinterpret_cast<const char*>(size_t(op.vertexStart) * sizeof(Vertex));
                glVertexAttribPointer(kAttribPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
                glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
                glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                      base + offsetof(Vertex, r));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(op.indexCount), GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>(size_t(op.indexStart) * sizeof(uint16_t)));
                ++calls;
                break;
            }
            case DrawCommand::Kind::ClipBegin: {
                // Counted, so that the matching ClipEnd closes this marker and not the outer
                // section.
                if (stencilNest > 0) {
                    ++stencilNest;
                    break;
                }
                stencilNest = 1;
                if (!target.hasStencil || applied >= kMaxClipLevels) {
                    // No bit left: the stencil is skipped and the content drawn as it is.
                    levels.push_back(false);
                    skipStencil = true;
                    break;
                }
                levels.push_back(true);
                skipStencil = false;
                GLuint bit = 1u << applied;
                glEnable(GL_STENCIL_TEST);
                // Limits both the clear and the writes below to this level's bit, so the outer
                // levels' bits survive.
                glStencilMask(bit);
                glClearStencil(op.inverted ? 0xFF : 0);
                glClear(GL_STENCIL_BUFFER_BIT);
                // Every fragment of the shape fails the test, and failing is what writes the
                // reference value. At the second level bit is 2: normally the bit is cleared and
                // the shape sets it; inverted, it starts set and the shape clears it. The shape
                // isn't tested against outer levels, as contentTest() asks for their bits anyway.
                glStencilFunc(GL_NEVER, op.inverted ? 0 : static_cast<GLint>(bit), bit);
                glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                if (op.alphaThreshold < 1) {
                    useProgram(alphaTest_);
                    glUniform1f(alphaTest_.alphaRefUniform(), op.alphaThreshold);
                }
                break;
            }
            case DrawCommand::Kind::ClipContent: {
                if (stencilNest != 1) break;  // nested inside a stencil, or stray
                stencilNest = 0;
                skipStencil = false;
                if (!levels.empty() && levels.back()) {
                    // The level counts only now that its shape is complete; from here on its bit
                    // is part of the mask.
                    ++applied;
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    useProgram(plain_);
                    contentTest();
                }
                break;
            }
            case DrawCommand::Kind::ClipEnd: {
                if (stencilNest > 1) {
                    --stencilNest;
                    break;
                }
                if (stencilNest == 1) {
                    // A clipping block without content: leave the stencil section.
                    stencilNest = 0;
                    skipStencil = false;
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    useProgram(plain_);
                    // The level was never applied, so it is counted here to balance the decrement
                    // below.
                    if (!levels.empty() && levels.back()) ++applied;
                }
                if (levels.empty()) break;
                if (levels.back()) --applied;
                levels.pop_back();
                // Goes back to the enclosing levels' test: from two levels to one, the mask goes
                // from 3 to 1, and with none left the test is switched off.
                contentTest();
                break;
            }
            case DrawCommand::Kind::ScissorPush: {
                PixelRect r = toPixels(op.scissor, target);
                // Each entry is already cut by all those around it, so a pop needs only the new
                // top.
                if (!scissors.empty()) r = intersect(r, scissors.back());
                scissors.push_back(r);
                glEnable(GL_SCISSOR_TEST);
                glScissor(r.x, r.y, r.w, r.h);
                break;
            }
            case DrawCommand::Kind::ScissorPop: {
                if (scissors.empty()) break;
                scissors.pop_back();
                if (scissors.empty()) {
                    glDisable(GL_SCISSOR_TEST);
                } else {
                    const PixelRect& r = scissors.back();
                    glScissor(r.x, r.y, r.w, r.h);
                }
                break;
            }
        }
    }

    // A list may end inside a clip or scissor. Left in place, these masks and tests would also
    // hold back later clears and draws.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    useProgram(plain_);
    counters_->drawCalls += uint64_t(calls);
    return calls;
}

}  // namespace engine
