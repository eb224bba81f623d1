#pragma once
// One linked GLSL program. GL names are plain unsigned ints so this header stays free of GL.
namespace sc::gl {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; logs the driver's message naming `name` on failure.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const;
    int uniform(const char* name) const;  // -1 when the program has no such uniform

  private:
    unsigned id_ = 0;
};

}  // namespace sc::gl
