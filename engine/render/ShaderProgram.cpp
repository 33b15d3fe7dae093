/*
 * Turns two shader bodies into one linked GL program and remembers where its uniforms live. A
 * build puts the prelude before each body, compiles both, links them and only then stores the
 * handle, so a failure leaves the stored one as it was. The uniform setters go through the
 * location cache, which a successful build empties.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace gw {
namespace {

GLuint compile(std::string_view name, GLenum stage, const std::string& source) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so a reported log length of 0 still leaves a terminated empty string to
    // print.
    std::vector<char> log(size_t(std::max(len, 1)));
    glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
    Log::error(fmt::format("Shader '{}' ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           log.data()));
    glDeleteShader(s);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::prelude(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
}

bool ShaderProgram::build(std::string_view name, bool es, std::string_view vertexBody, std::string_view fragmentBody) {
    name_ = std::string(name);
    const GLuint vs = compile(name, GL_VERTEX_SHADER, prelude(es) + std::string(vertexBody));
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, prelude(es) + std::string(fragmentBody));
    // Both stages are compiled before either result is looked at, so one call logs the errors of
    // both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute slots fixed here so every vertex layout binds the same way.
    glBindAttribLocation(p, 0, "aPosition");
    glBindAttribLocation(p, 1, "aNormal");
    glBindAttribLocation(p, 2, "aUV");
    glBindAttribLocation(p, 3, "aColor");
    // Attribute bindings take effect only at link time, so they must come before this call.
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::error(fmt::format("Shader '{}' does not link: {}", name, log));
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    locations_.clear();
    return true;
}

GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(std::string_view(uniform));
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_, uniform);
    // A name the program lacks gives -1, which is cached too; GL ignores uniform writes to -1.
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace gw
