/*
 * Compiles and links a vertex and fragment shader pair and sets its uniforms by name. Build must
 * succeed before the rest is used, and Use must precede Set, because GL writes uniforms to the
 * program currently in use. Locations are looked up once per name and cached.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Gl.h"
#include "platform/render/GlContext.h"

namespace platform {
namespace {

// Returns 0 on failure with the compiler's log in error, cut to what fits in 1024 bytes; on
// success the caller owns the shader.
unsigned Compile(GLenum type, const char* source, std::string& error) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // A program from a lost context went with it, and its number may since name another one.
    if (_program && GlContext::Owns(_generation)) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    _generation = GlContext::Generation();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // GL only marks attached shaders for deletion, so they last as long as the program needs them
    // and go with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = log;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    // A name the linked program does not use gives -1, which is cached too; GL silently ignores
    // values set at -1.
    int location = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, const Matrix4& m) {
    // glm stores matrices column by column as GL expects, so no transpose is asked for.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const Vector4& v) {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const Vector3& v) {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const Vector2& v) {
    glUniform2fv(Uniform(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, float v) {
    glUniform1f(Uniform(name), v);
}
void ShaderProgram::Set(const char* name, int v) {
    glUniform1i(Uniform(name), v);
}

}  // namespace platform
