#include "engine/ui/mask.h"

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"

namespace tessarel::ui {

void Mask::Describe(Type<Mask>& type) { type.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

bool Mask::LetsThrough(glm::vec3 worldPoint) const {
  for (const Mask* mask = this; mask; mask = mask->outer()) {
    const Node& node = mask->node();
    const glm::vec2 local(node.WorldToLocal(worldPoint));
    const Graphic* graphic = MainGraphic(node);
    const bool inside =
        graphic && graphic->IsActiveAndEnabled() ? graphic->Covers(local) : node.LocalRect().Contains(local);
    if (!inside) return false;
  }
  return true;
}

void RectMask::Describe(Type<RectMask>&) {}

TESSAREL_REGISTER(Mask);
TESSAREL_REGISTER(RectMask);

}  // namespace tessarel::ui
