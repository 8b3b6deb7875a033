#include "engine/render/item_shader.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace tessarel {
namespace {

constexpr const char* kVertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec3 a_normal;

uniform mat4 u_mvp;
uniform mat3 u_normal_matrix;

out vec2 v_uv;
out vec4 v_colour;
out vec3 v_normal;

void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  v_normal = u_normal_matrix * a_normal;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// What every item program's fragment stage shares: the picture, its coordinates and colour, the tint, and the turn of
// the texture square for pictures stored upside down.
constexpr const char* kFragmentHead = R"(#version 300 es
precision highp float;

in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;

uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform bool u_flip_v;

vec2 PictureUv() { return u_flip_v ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv; }
vec4 Tint() { return u_tint * v_colour; }
vec4 Premultiplied(vec4 tint) { return vec4(tint.rgb * tint.a, tint.a); }
)";

// One directional light and the ambient, from the interpolated normal; a back face is lit as its front.
constexpr const char* kLight = R"(
in vec3 v_normal;

uniform vec3 u_to_light;
uniform vec3 u_light_colour;
uniform vec3 u_ambient;

vec3 Light() {
  float length_squared = dot(v_normal, v_normal);
  vec3 normal = length_squared > 1e-12 ? v_normal * inversesqrt(length_squared) : vec3(0.0);
  if (!gl_FrontFacing) normal = -normal;
  return u_ambient + u_light_colour * max(dot(normal, u_to_light), 0.0);
}
)";

// The full program: the fill, the coverage threshold, the light and the alpha cutoff, each switched by its uniforms.
constexpr const char* kFullFragmentBody = R"(
uniform bool u_lit;
uniform int u_fill_mode;  // 0 none, 1 horizontal, 2 vertical, 3 radial
uniform int u_fill_origin;  // 0 left, 1 right, 2 bottom, 3 top
uniform float u_fill_amount;
uniform bool u_fill_clockwise;
uniform float u_alpha_cutoff;
uniform vec2 u_coverage;  // threshold and softness; threshold 0: the texture's own colours

const float kTurn = 6.28318530718;

vec2 OriginDirection(int origin) {
  if (origin == 0) return vec2(-1.0, 0.0);
  if (origin == 1) return vec2(1.0, 0.0);
  if (origin == 3) return vec2(0.0, 1.0);
  return vec2(0.0, -1.0);
}

// Whether a point of the texture square (v down) is inside the shown part of the fill.
bool InsideFill(vec2 uv) {
  if (u_fill_amount >= 1.0) return true;
  if (u_fill_amount <= 0.0) return false;
  if (u_fill_mode == 1) return u_fill_origin == 1 ? uv.x >= 1.0 - u_fill_amount : uv.x <= u_fill_amount;
  if (u_fill_mode == 2) return u_fill_origin == 3 ? uv.y <= u_fill_amount : 1.0 - uv.y <= u_fill_amount;
  vec2 p = vec2(uv.x - 0.5, 0.5 - uv.y);
  vec2 d = OriginDirection(u_fill_origin);
  float turn = atan(p.y, p.x) - atan(d.y, d.x);
  if (u_fill_clockwise) turn = -turn;
  return mod(turn, kTurn) <= u_fill_amount * kTurn;
}

void main() {
  if (u_fill_mode != 0 && !InsideFill(v_uv)) discard;
  vec4 texel = texture(u_texture, PictureUv());
  if (u_coverage.x > 0.0) {
    float soft = max(u_coverage.y, 1e-4);
    texel = vec4(smoothstep(u_coverage.x - soft, u_coverage.x + soft, texel.a));
  }
  vec4 colour = texel * Premultiplied(Tint());
  if (u_lit) colour.rgb *= Light();
  if (colour.a < u_alpha_cutoff) discard;
  o_colour = colour;
}
)";

// The plain items' program: most of what is drawn is a picture or a colour, tinted and blended. A software
// rasteriser runs every line of a program for every pixel whatever the uniforms say (the arc tangent of a radial
// fill included), so this one leaves out the fill, the light, the coverage and the discard; for those items it gives
// the same colours as the full program.
constexpr const char* kPlainVertexSource = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;

uniform mat4 u_mvp;

out vec2 v_uv;
out vec4 v_colour;

void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

constexpr const char* kPlainFragmentBody = R"(
void main() { o_colour = texture(u_texture, PictureUv()) * Premultiplied(Tint()); }
)";

// The lit items' program: the plain one with the full program's light, for meshes in 3-D worlds.
constexpr const char* kLitFragmentBody = R"(
void main() {
  vec4 colour = texture(u_texture, PictureUv()) * Premultiplied(Tint());
  colour.rgb *= Light();
  o_colour = colour;
}
)";

// The same two for items without a picture: a texture of one white pixel gives exactly 1 in every channel, so leaving
// its lookup out changes no colour and spares a software rasteriser the filtering of it at every pixel.
constexpr const char* kPlainColourFragmentBody = R"(
void main() { o_colour = Premultiplied(Tint()); }
)";

constexpr const char* kLitColourFragmentBody = R"(
void main() {
  vec4 colour = Premultiplied(Tint());
  colour.rgb *= Light();
  o_colour = colour;
}
)";

// The coverage items' program: the plain one with the full program's threshold, for liquids and other pictures shown
// by where their alpha passes a threshold, unfilled and unlit. The full program's other parts cost as much again.
constexpr const char* kCoverageFragmentBody = R"(
uniform vec2 u_coverage;  // threshold (above 0) and softness

void main() {
  float soft = max(u_coverage.y, 1e-4);
  vec4 texel = vec4(smoothstep(u_coverage.x - soft, u_coverage.x + soft, texture(u_texture, PictureUv()).a));
  o_colour = texel * Premultiplied(Tint());
}
)";

// The masks' program: only whether a pixel of the item passes the alpha cutoff, worked out as the full program
// does, for masks that are neither filled nor cut by coverage. Colour writes are off while it draws.
constexpr const char* kMaskFragmentBody = R"(
uniform float u_alpha_cutoff;

void main() {
  if (texture(u_texture, PictureUv()).a * Tint().a < u_alpha_cutoff) discard;
  o_colour = vec4(0.0);
}
)";

/// Links the vertex stage with the shared fragment head followed by `fragment_parts`.
std::unique_ptr<ItemShader> Link(const char* vertex_source, std::initializer_list<const char*> fragment_parts,
                                 std::string& error) {
  std::string fragment_source = kFragmentHead;
  for (const char* part : fragment_parts) fragment_source += part;
  auto program = ShaderProgram::Build(vertex_source, fragment_source.c_str(), error);
  if (!program) return nullptr;
  auto shader = std::make_unique<ItemShader>();
  shader->mvp = program->Uniform("u_mvp");
  shader->normal_matrix = program->Uniform("u_normal_matrix");
  shader->tint = program->Uniform("u_tint");
  shader->flip_v = program->Uniform("u_flip_v");
  shader->lit = program->Uniform("u_lit");
  shader->to_light = program->Uniform("u_to_light");
  shader->light_colour = program->Uniform("u_light_colour");
  shader->ambient = program->Uniform("u_ambient");
  shader->fill_mode = program->Uniform("u_fill_mode");
  shader->fill_origin = program->Uniform("u_fill_origin");
  shader->fill_amount = program->Uniform("u_fill_amount");
  shader->fill_clockwise = program->Uniform("u_fill_clockwise");
  shader->alpha_cutoff = program->Uniform("u_alpha_cutoff");
  shader->coverage = program->Uniform("u_coverage");
  shader->texture = program->Uniform("u_texture");
  shader->program = std::move(program);
  return shader;
}

}  // namespace

std::unique_ptr<ItemShader> ItemShader::Build(std::string& error) {
  return Link(kVertexSource, {kLight, kFullFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildPlain(std::string& error) {
  return Link(kPlainVertexSource, {kPlainFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildLit(std::string& error) {
  return Link(kVertexSource, {kLight, kLitFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildPlainColour(std::string& error) {
  return Link(kPlainVertexSource, {kPlainColourFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildLitColour(std::string& error) {
  return Link(kVertexSource, {kLight, kLitColourFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildCoverage(std::string& error) {
  return Link(kPlainVertexSource, {kCoverageFragmentBody}, error);
}

std::unique_ptr<ItemShader> ItemShader::BuildMask(std::string& error) {
  return Link(kPlainVertexSource, {kMaskFragmentBody}, error);
}

}  // namespace tessarel
