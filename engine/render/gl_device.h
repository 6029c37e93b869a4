// What the GL renderer and its canvases share on one context: the shader
// programs, the vertex buffers, texture uploads and the list of textures to free.
// execute() turns a DrawList into as few draw calls as it can: consecutive
// triangle commands with the same texture and blend (and no clip change
// between them) go in one call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"

namespace engine {

struct GlTarget {
    Size units;              // the pass's units that fill the target
    int pixelWidth = 0, pixelHeight = 0;
    bool hasStencil = false;
    GLuint ownTexture = 0;   // a canvas's own picture, which it cannot draw into itself
};

class GlDevice {
public:
    // `counters` hears of every draw call and upload, the canvases' too.
    explicit GlDevice(std::shared_ptr<RenderCounters> counters) : counters_(std::move(counters)) {}
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    ~GlDevice();

    // Needs the context current. False, with the reason in `error`, when it cannot start.
    bool init(std::string& error);
    // Frees every GL object while the context is still current; later calls do nothing.
    void shutdown();
    bool alive() const { return alive_; }

    // Draws into the bound framebuffer; returns the draw calls made.
    int execute(const DrawList& list, const GlTarget& target);
    // Deletes the GL textures of Texture objects that have died.
    void drainReleases();

    // The GL name to draw `texture` with, uploading when needed; 0 when it has
    // nothing to show. A null texture draws plain colour.
    GLuint textureFor(Texture* texture);
    // Makes `texture` the owner of an existing GL texture (a canvas's picture).
    void adoptTexture(Texture& texture, GLuint handle);

private:
    struct Op {
        DrawCommand::Kind kind = DrawCommand::Kind::Triangles;
        GLuint texture = 0;
        BlendFunc blend;
        uint32_t vertexStart = 0, indexStart = 0, indexCount = 0;
        float alphaThreshold = 1;
        bool inverted = false;
        Rect scissor;
    };
    void buildOps(const DrawList& list, const GlTarget& target);
    void useProgram(GlProgram& p);

    bool alive_ = false;
    GlProgram plain_, alphaTest_;
    GLuint vbo_ = 0, ibo_ = 0, white_ = 0;
    std::shared_ptr<std::vector<uint32_t>> releases_ = std::make_shared<std::vector<uint32_t>>();
    GLuint currentProgram_ = 0;
    std::shared_ptr<RenderCounters> counters_;

    // Scratch space kept between calls to save allocations.
    std::vector<Vertex> verts_;
    std::vector<uint16_t> indices_;
    std::vector<Op> ops_;
};

}  // namespace engine
