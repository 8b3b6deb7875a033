/*
 * Builds tweens that read and write a graphic's colour or an image's fill, and plays them in the
 * component's scene. All of them go through PlayOn, which sets their lifetime and key; the
 * versions taking a node first look up its main graphic.
 */
#include "engine/motion/scene/graphic_tweens.h"

#include <glm/vec4.hpp>

#include "engine/motion/scene/tween_system.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace tessarel::tween {
namespace {

std::shared_ptr<motion::Tween> PlayOn(Component& component, std::string property,
                                      std::shared_ptr<motion::Tween> tween) {
  // Tied to the component and to its node: a component can be destroyed alone.
  tween->SetTarget(component.LifeToken()).SetOwner(component.node().LifeToken());
  // Color and Fade pass the same "color" key because both write the graphic's whole colour; "fill"
  // is separate, so it can be told apart from them on one image.
  tween->SetKey(&component, std::move(property));
  return Tweens(component.scene()).Play(std::move(tween));
}

ui::Graphic* GraphicOf(Node& node) {
  ui::Graphic* graphic = ui::MainGraphic(node);
  if (!graphic) Log(LogSeverity::Warning, "'" + node.Path() + "' has no graphic to tween");
  return graphic;
}

}  // namespace

std::shared_ptr<motion::Tween> Color(ui::Graphic& graphic, tessarel::Color colour, float duration) {
  // The lambdas keep this bare pointer after the function returns, so they rely on the life tokens
  // set in PlayOn.
  ui::Graphic* g = &graphic;
  return PlayOn(graphic, "color",
                motion::To<glm::vec4>([g] { return ui::Tint(g->color()); },
                                      [g](const glm::vec4& c) {
                                        g->SetColor({c.r, c.g, c.b, c.a});
                                      },
                                      glm::vec4(colour.r, colour.g, colour.b, colour.a), duration));
}

// Takes the current colour afresh at each write and replaces its alpha, so red, green and blue set
// elsewhere in the meantime are kept.
std::shared_ptr<motion::Tween> Fade(ui::Graphic& graphic, float alpha, float duration) {
  ui::Graphic* g = &graphic;
  return PlayOn(graphic, "color",
                motion::To<float>([g] { return g->color().a; },
                                  [g](const float& a) { g->SetColor(g->color().WithAlpha(a)); }, alpha, duration));
}

// Returns null when the node has no graphic, so test the result before chaining calls on it.
std::shared_ptr<motion::Tween> Color(Node& node, tessarel::Color colour, float duration) {
  ui::Graphic* graphic = GraphicOf(node);
  return graphic ? Color(*graphic, colour, duration) : nullptr;
}

std::shared_ptr<motion::Tween> Fade(Node& node, float alpha, float duration) {
  ui::Graphic* graphic = GraphicOf(node);
  return graphic ? Fade(*graphic, alpha, duration) : nullptr;
}

// Uses the image's own fill amount, so it takes an Image and has no version for a node.
std::shared_ptr<motion::Tween> Fill(ui::Image& image, float amount, float duration) {
  ui::Image* i = &image;
  return PlayOn(image, "fill",
                motion::To<float>([i] { return i->fillAmount(); }, [i](const float& a) { i->SetFillAmount(a); }, amount,
                                  duration));
}

}  // namespace tessarel::tween
