/*
 * Turns a pair of GLSL sources into a linked program, or into an error text holding the driver's
 * log. Build compiles the vertex shader, then the fragment shader, then links, and stops at the
 * first step that fails. Each failure path deletes the GL objects made so far, so the caller has
 * nothing to clean up.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <vector>

namespace tessarel {
namespace {

std::string InfoLog(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length is 0 when there is no log. One zeroed byte still leaves a terminated,
  // empty string to return.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return std::string(log.data());
}

// Returns 0 on failure, which GL never uses as a shader name, so Build can test for it. On success
// the caller owns the shader.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const char* vertex_source, const char* fragment_source,
                                                    std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertex_source, error);
  if (vertex == 0) return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Linked programs keep what they need; the shader objects can go either way.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader program does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  // From here the ShaderProgram owns the GL name and deletes it in its destructor.
  return std::make_unique<ShaderProgram>(program);
}

}  // namespace tessarel
