/*
 * Compiles and links the shader pair used for drawing, with one vertex shader and one of two
 * fragment bodies behind a shared head. A build first lets the old program go, then compiles,
 * fixes the attribute slots, links, and looks up the uniforms. Any failure puts GL's log in the
 * error text and leaves no program behind. A successful build leaves the new program in use.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace engine {

namespace {

// uMap.xy scales a position and uMap.zw shifts it into clip space. With a scale of 0.02 and a
// shift of -1, x = 0 lands on -1, 50 on 0 and 100 on 1.
const char* kVertex = R"(
uniform vec4 uMap;
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uMap.xy + uMap.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTex;
uniform float uAlphaRef;
varying vec2 vUv;
varying vec4 vColor;
)";

const char* kFragmentPlain = R"(
void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }
)";

// A discarded fragment writes neither colour nor stencil. The test sees the tinted alpha: texture
// 0.5 times vertex 0.5 is 0.25, which a reference of 0.3 discards. Equal values are discarded too.
const char* kFragmentAlphaTest = R"(
void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    if (c.a <= uAlphaRef) discard;
    gl_FragColor = c;
}
)";

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so that an empty log still reads as a terminated string.
        std::vector<char> log(size_t(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string("shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::build(bool alphaTest, std::string& error) {
    release();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER,
                        std::string(kFragmentHead) + (alphaTest ? kFragmentAlphaTest : kFragmentPlain), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Slots take effect only at link time, so these calls must stay ahead of glLinkProgram.
    glBindAttribLocation(id_, kAttribPos, "aPos");
    glBindAttribLocation(id_, kAttribUv, "aUv");
    glBindAttribLocation(id_, kAttribColor, "aColor");
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 0 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error = std::string("program: ") + log.data();
        release();
        return false;
    }
    map_ = glGetUniformLocation(id_, "uMap");
    alphaRef_ = glGetUniformLocation(id_, "uAlphaRef");
    sampler_ = glGetUniformLocation(id_, "uTex");
    // glUniform1i writes to the program in use, hence the order. Unit 0 then stays set for the
    // program's life.
    glUseProgram(id_);
    glUniform1i(sampler_, 0);
    return true;
}

}  // namespace engine
