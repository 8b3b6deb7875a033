// Engine-private: a linked GLSL ES program, owned.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl.h"

namespace tessarel {

class ShaderProgram {
 public:
  /// Compiles and links; on failure returns none and says why (with the compiler's log) in `error`.
  static std::unique_ptr<ShaderProgram> Build(const char* vertex_source, const char* fragment_source,
                                              std::string& error);
  explicit ShaderProgram(GLuint name) : name_(name) {}
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram() { glDeleteProgram(name_); }

  GLuint Name() const { return name_; }
  GLint Uniform(const char* uniform_name) const { return glGetUniformLocation(name_, uniform_name); }

 private:
  GLuint name_;
};

}  // namespace tessarel
