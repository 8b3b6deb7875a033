/*
 * Sets node sizes and positions from the sizes of other nodes. One component places its text over
 * a tagged button when it starts; the other stacks its contents when PlaceSubContents is called.
 * Neither tracks later changes here, so a changed text or active state shows after the next call.
 */
#include "app/layout/layout_helpers.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(LevelNumberPosition);
TESSAREL_REGISTER(VerticalContentFitter);

void LevelNumberPosition::Describe(Type<LevelNumberPosition>& type) {
  type.Field("levelT", &LevelNumberPosition::levelT);
}

void LevelNumberPosition::OnStart() {
  levelNumberButton = scene().FindWithTag("LevelNumberButton");
  if (!levelNumberButton || !levelT) return;
  levelT->SetSizeDelta({levelNumberButton->Size().x, levelT->Size().y});
  if (auto* label = levelT->Get<ui::Label>()) {
    label->SetAlign(TextAlign::Left);
    label->SetVerticalAlign(TextVerticalAlign::Middle);
  }
  levelT->SetWorldPosition(levelNumberButton->WorldPosition());
}

void VerticalContentFitter::Describe(Type<VerticalContentFitter>& type) {
  type.Field("subContents", &VerticalContentFitter::subContents);
  type.Operation("PlaceSubContents", &VerticalContentFitter::PlaceSubContents);
}

void VerticalContentFitter::SetPreferredSizeForText(ui::Label& text) {
  Node& node = text.node();
  node.SetSizeDelta({node.Size().x, text.PreferredHeight()});
}

void VerticalContentFitter::PlaceSubContents() {
  float total = 0;
  // The stack's height must be known before anything can be placed, hence two passes. Heights of
  // 30 and 50 give a total of 80: top starts at 40, and the centres land at 25 and -15.
  for (const auto& content : subContents) {
    if (!content || !content->activeSelf()) continue;
    if (auto* text = content->Get<ui::Label>()) SetPreferredSizeForText(*text);
    total += content->sizeDelta().y;
  }
  node().SetSizeDelta({node().sizeDelta().x, total});
  node().SetLocalPosition({0, -total / 2, 0});
  float top = total / 2;
  for (const auto& content : subContents) {
    if (!content || !content->activeSelf()) continue;
    const float height = content->sizeDelta().y;
    content->SetLocalPosition({0, top - height / 2, 0});
    top -= height;
  }
}

}  // namespace tessarel
