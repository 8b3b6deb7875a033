// Engine-private: the one program every draw item goes through, and where its uniforms are.
#pragma once

#include <memory>
#include <string>

#include "engine/render/shader.h"

namespace tessarel {

/// Unlit (texture x vertex colour x tint, premultiplied), lit (one directional light and ambient, from normals) and
/// filled (a part of the texture square cut by coordinates) drawing, switched by uniforms so state changes stay few.
/// The plain and lit programs draw only the first two kinds, unfilled and uncut (their colour variants, items without
/// a texture), the coverage program only unfilled, unlit coverage, and the mask program only decides
/// which pixels of an unfilled mask pass the alpha cutoff; the uniforms a program lacks read as absent (-1), which GL
/// ignores when set.
struct ItemShader {
  static std::unique_ptr<ItemShader> Build(std::string& error);
  static std::unique_ptr<ItemShader> BuildPlain(std::string& error);
  static std::unique_ptr<ItemShader> BuildLit(std::string& error);
  static std::unique_ptr<ItemShader> BuildPlainColour(std::string& error);
  static std::unique_ptr<ItemShader> BuildLitColour(std::string& error);
  static std::unique_ptr<ItemShader> BuildCoverage(std::string& error);
  static std::unique_ptr<ItemShader> BuildMask(std::string& error);

  std::unique_ptr<ShaderProgram> program;
  GLint mvp = -1;
  GLint normal_matrix = -1;
  GLint tint = -1;
  GLint flip_v = -1;
  GLint lit = -1;
  GLint to_light = -1;
  GLint light_colour = -1;
  GLint ambient = -1;
  GLint fill_mode = -1;
  GLint fill_origin = -1;
  GLint fill_amount = -1;
  GLint fill_clockwise = -1;
  GLint alpha_cutoff = -1;
  GLint coverage = -1;
  GLint texture = -1;
};

}  // namespace tessarel
