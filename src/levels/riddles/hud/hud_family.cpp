/*
 * Helpers for finding, covering and hiding the game screen's controls, with two lists that
 * remember what a level changed there so that it can be undone.
 */
#include "levels/riddles/hud/hud_family.h"

#include "app/input/menu_button_click_listener.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace tessarel::hud {

Node* FindControl(const Component& level, std::string_view tag) { return level.scene().FindWithTag(tag); }

std::vector<Node*> FindControls(const Component& level, std::string_view tag) {
  return level.scene().FindAllWithTag(tag);
}

ui::Image* PictureOf(Node& control) {
  auto* own = control.Get<ui::Image>();
  if (own && !own->pictureName().empty()) return own;
  std::vector<ui::Image*> under;
  control.GetAllInChildren(under, true);
  for (auto* image : under)
    if (!image->pictureName().empty()) return image;
  // An own image without a picture name is the last resort, so null means the control has no image
  // itself and no named one below.
  return own;
}

void ListenForTaps(Node& node, Node* transitions) {
  node.Add<MenuButtonClickListener>().SetClickTransitions(transitions ? transitions->Get<Transition>() : nullptr);
}

void LayOver(Node& copy, const Node& control) {
  copy.SetWorldPosition(control.WorldPosition());
  const glm::vec3 scale = control.localScale();
  // A control of 100 by 50 with a local scale of 0.5 gives the copy a size of 50 by 25.
  copy.SetSize(control.Size() * glm::vec2(scale.x, scale.y));
}

void HideWhite(Node& node) {
  if (auto* image = node.Get<ui::Image>()) image->SetColor(Color{1, 1, 1, 0});
}

void ShowWhite(Node& node) {
  if (auto* image = node.Get<ui::Image>()) image->SetColor(Color::White());
}

void RaisedPieces::Raise(Node& piece, const Node& control, const Component& level) {
  // The climb starts above the level and stops at the nearest ancestor that also holds the
  // control. If there is none, the piece stays where it is and is not recorded.
  Node* shared = level.node().parent();
  while (shared && !control.IsDescendantOf(*shared)) shared = shared->parent();
  if (!shared) return;
  piece.SetParent(shared, true);
  // This must follow SetParent, as the order that counts is the one among the new siblings.
  piece.SetAsLastSibling();
  raised_.emplace_back(&piece);
}

void RaisedPieces::Remove(const Component& level) {
  for (const Ref<Node>& piece : raised_)
    if (auto* left = piece.Get(); left && !left->IsDescendantOf(level.node())) left->Destroy();
  raised_.clear();
}

void HiddenImages::Hide(Node& node) {
  auto* image = node.Get<ui::Image>();
  // An image that is already off is not recorded, so Restore leaves it off, and hiding the same
  // node twice adds one entry.
  if (!image || !image->enabled()) return;
  image->SetEnabled(false);
  hidden_.emplace_back(image);
}

void HiddenImages::Restore() {
  for (const Ref<ui::Image>& image : hidden_)
    if (auto* shown = image.Get()) shown->SetEnabled(true);
  hidden_.clear();
}

}  // namespace tessarel::hud
