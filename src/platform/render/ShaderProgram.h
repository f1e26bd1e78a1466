#pragma once
// A linked GLSL ES 3.00 program with cached uniform locations.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace platform {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with `error` holding the compiler's or linker's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name);
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, float v);
    void Set(const char* name, int v);

  private:
    unsigned _program = 0;
    uint32_t _generation = 0;
    std::unordered_map<std::string, int> _uniforms;
};

}  // namespace platform
