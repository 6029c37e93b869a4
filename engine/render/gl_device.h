// What the GL renderer and its canvases share on one context: the shader
// programs, the vertex buffers and the pictures on the GPU (GlTextures).
// A DrawList becomes as few draw calls as it can: consecutive triangle commands
// with the same GL texture (a page's packed pictures share one) and blend, and
// no clip change between them, go in one call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_textures.h"
#include "engine/render/renderer.h"

namespace engine {

class GlCanvasTarget;

struct GlTarget {
    Size units;              // the pass's units that fill the target
    int pixelWidth = 0, pixelHeight = 0;
    bool hasStencil = false;
    GLuint ownTexture = 0;   // a canvas's own picture, which it cannot draw into itself
};

class GlDevice {
public:
    // `counters` hears of every draw call and upload, the canvases' too.
    explicit GlDevice(std::shared_ptr<RenderCounters> counters) : textures_(counters), counters_(std::move(counters)) {}
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    ~GlDevice();

    // Needs the context current. False, with the reason in `error`, when it cannot start.
    bool init(std::string& error);
    // Frees every GL object while the context is still current; later calls do nothing.
    void shutdown();
    bool alive() const { return alive_; }

    // ---- a lost context (Android may take it while the app is in the background) ----
    // Canvases read their pixels back while the context still lives, to be
    // given back after a loss.
    void keepCanvases();
    // The context is gone: forget every GL object without a GL call.
    void abandon();
    // A new context is current: programs and buffers are made again, canvases
    // come back with the pixels they kept (or blank), pictures upload again from
    // their files or kept pixels as frames need them.
    bool restore(std::string& error);
    void addCanvas(GlCanvasTarget* canvas) { canvases_.push_back(canvas); }
    void removeCanvas(GlCanvasTarget* canvas);

    // A list turned into GL work: vertices, indices and the draw and clip steps,
    // holding the pictures it draws so that their GL names stay good.
    struct Batch {
        struct Op {
            DrawCommand::Kind kind = DrawCommand::Kind::Triangles;
            GLuint texture = 0;
            BlendFunc blend;
            uint32_t vertexStart = 0, indexStart = 0, indexCount = 0;
            float alphaThreshold = 1;
            bool inverted = false;
            Rect scissor;
        };
        std::vector<Vertex> verts;
        std::vector<uint16_t> indices;
        std::vector<Op> ops;
        std::vector<RefPtr<Texture>> pictures;
        void clear();
    };

    // Draws into the bound framebuffer at once, uploading (and if need be
    // decoding) every picture first; returns the draw calls made.
    int execute(const DrawList& list, const GlTarget& target);
    // See GlTextures::prepare: true when every picture of `list` is on the GPU.
    bool prepare(const DrawList& list, bool wait) { return alive_ && textures_.prepare(list, wait); }
    // Builds `batch` from `list`; pictures not on the GPU are left out.
    void build(const DrawList& list, const GlTarget& target, Batch& batch);
    // After a frame drawn whole (see GlTextures::endFrame).
    void endFrame() {
        if (alive_) textures_.endFrame();
    }
    // Draws a built batch into the bound framebuffer; returns the draw calls made.
    int run(const Batch& batch, const GlTarget& target);

    // Makes `texture` the owner of an existing GL texture (a canvas's picture).
    void adoptTexture(Texture& texture, GLuint handle) { textures_.adopt(texture, handle); }

private:
    void useProgram(GlProgram& p);

    bool alive_ = false;
    GlProgram plain_, alphaTest_;
    GLuint vbo_ = 0, ibo_ = 0, white_ = 0;
    GlTextures textures_;
    GLuint currentProgram_ = 0;
    std::shared_ptr<RenderCounters> counters_;
    Batch scratch_;  // kept between calls to save allocations
    std::vector<GlCanvasTarget*> canvases_;
};

}  // namespace engine
