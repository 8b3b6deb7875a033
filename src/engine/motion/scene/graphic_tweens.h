// Tweens of what a node shows: the colour and alpha of its graphic and the fill of an image.
//
// Like the placement tweens (node_tweens.h), each is tied to what it changes (the graphic: it ends silently once the
// graphic or its node is destroyed) and keyed by (graphic, property), so starting one again replaces the running one.
// A colour change and a fade are both the graphic's colour: either replaces the other.
#pragma once

#include <memory>

#include "engine/motion/tween.h"
#include "engine/render/color.h"

namespace tessarel {
class Node;
namespace ui {
class Graphic;
class Image;
}  // namespace ui
}  // namespace tessarel

namespace tessarel::tween {

std::shared_ptr<motion::Tween> Color(ui::Graphic& graphic, tessarel::Color colour, float duration);
std::shared_ptr<motion::Tween> Fade(ui::Graphic& graphic, float alpha, float duration);
/// The same on the node's main graphic; null (and logged) when it has none.
std::shared_ptr<motion::Tween> Color(Node& node, tessarel::Color colour, float duration);
std::shared_ptr<motion::Tween> Fade(Node& node, float alpha, float duration);
/// The image's fill amount (0..1).
std::shared_ptr<motion::Tween> Fill(ui::Image& image, float amount, float duration);

}  // namespace tessarel::tween
