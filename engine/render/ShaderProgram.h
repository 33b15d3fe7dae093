#pragma once

#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

// A linked vertex and fragment shader. Sources are written once, in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the prelude names the version
// and the precision the context needs.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    static std::string prelude(bool es);
    // Logs the compiler's message and returns false on failure.
    bool build(std::string_view name, bool es, std::string_view vertexBody, std::string_view fragmentBody);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    GLint location(const char* uniform);
    void set(const char* u, int v) { glUniform1i(location(u), v); }
    void set(const char* u, float v) { glUniform1f(location(u), v); }
    void set(const char* u, const glm::vec2& v) { glUniform2fv(location(u), 1, &v.x); }
    void set(const char* u, const glm::vec3& v) { glUniform3fv(location(u), 1, &v.x); }
    void set(const char* u, const glm::vec4& v) { glUniform4fv(location(u), 1, &v.x); }
    void set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program_ = 0;
    std::string name_;
    // Looked up by the caller's text as it is: no string is made per uniform set.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace gw
