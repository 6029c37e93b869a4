// The renderer's two shader programs: plain textured-and-tinted quads, and the
// same with an alpha test for writing stencils.
#pragma once

#include <string>

#include "engine/render/gl_api.h"

namespace engine {

// Vertex attribute slots, bound before linking.
enum GlAttrib : GLuint { kAttribPos = 0, kAttribUv = 1, kAttribColor = 2 };

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False (with the compiler's words in `error`) when it does not build.
    bool build(bool alphaTest, std::string& error);
    void release();
    // Forgets the program without a GL call (its context is gone).
    void abandon() { id_ = 0; map_ = alphaRef_ = sampler_ = -1; }
    GLuint id() const { return id_; }
    GLint mapUniform() const { return map_; }
    GLint alphaRefUniform() const { return alphaRef_; }

private:
    GLuint id_ = 0;
    GLint map_ = -1, alphaRef_ = -1, sampler_ = -1;
};

}  // namespace engine
