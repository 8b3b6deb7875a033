#include "levels/mechanics/series/riddle1077_script.h"

#include <algorithm>

#include "core/logging/extensions.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

namespace {

/// The first transition set among `node` and its descendants whose node carries `name`.
Node* NamedSetIn(Node& node, const std::string& name) {
  if (node.name() == name && node.Get<Transition>()) return &node;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = NamedSetIn(node.Child(i), name)) return found;
  }
  return nullptr;
}

/// Writes `text` into the first label under the pan; a pan without one shows nothing.
void ShowOn(Node* pan, const std::string& text) {
  if (!pan) return;
  if (auto* label = pan->GetInChildren<ui::Label>(true)) label->SetText(text);
}

}  // namespace

TESSAREL_REGISTER(Riddle1077Script);

void Riddle1077Script::Describe(Type<Riddle1077Script>& type) {
  type.Field("boys", &Riddle1077Script::boys);
  type.Field("isOnScales", &Riddle1077Script::isOnScales);
  type.Field("weight", &Riddle1077Script::weight);
  type.Field("activeScales", &Riddle1077Script::activeScales);
  type.Operation("SetOnScale", &Riddle1077Script::SetOnScale);
}

void Riddle1077Script::OnTriggerEnter2D(Collider2D& other) {
  Node& touched = other.node();
  Extensions::Info(*this, "Collided with " + touched.name());
  if (IsBoy(touched.name())) {
    auto* boy = touched.Get<Riddle1077Script>();
    auto* own = node().Get<BoxCollider2D>();
    if (boy && boy->isOnScales && own && !own->isTrigger()) {
      if (Node* back = NamedSetIn(touched, "[BackToStart]")) StartTransitions(*back);
      // A boy that the template alone put on the scales stands on no pan known here.
      ShowOn(boy->activeScales.Get(), "0");
    }
  }
  if (touched.name() == "ScalesPosition-1") StepOn(touched, "[Transition-1]");
  if (touched.name() == "ScalesPosition-2") StepOn(touched, "[Transition-2]");
}

bool Riddle1077Script::IsBoy(const std::string& name) const {
  return std::find(boys.begin(), boys.end(), name) != boys.end();
}

void Riddle1077Script::StepOn(Node& pan, const std::string& transition) {
  if (Node* step = NamedSetIn(node(), transition)) StartTransitions(*step);
  isOnScales = true;
  activeScales = &pan;
  ShowOn(&pan, std::to_string(weight));
}

}  // namespace tessarel
