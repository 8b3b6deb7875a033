/*
 * Moves the gifts out of the level's node tree and back: OnCreate hides each gift that has an icon
 * and schedules CreateGift, which hangs it under that icon. From then on the gift no longer goes
 * with the level's node, so either ReturnGifts takes it back or OnDestroy destroys it.
 */
#include "levels/riddles/hud/gift_level.h"

#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "levels/riddles/hud/hud_family.h"

namespace tessarel::hud {

void GiftLevel::Describe(Type<GiftLevel>& type) {
  type.Base<drag::DropLevel>();
  type.Field("finalTransition", &GiftLevel::finalTransition);
  type.Field("finalTransitionWaitTime", &GiftLevel::finalTransitionWaitTime);
  type.Field("gift1", &GiftLevel::gift1);
  type.Field("gift2", &GiftLevel::gift2);
}

void GiftLevel::OnCreate() {
  DropLevel::OnCreate();
  giftIcoRewarded = FindControl(*this, "GiftIcoRewarded");
  giftIcoInsta = FindControl(*this, "GiftIcoInsta");
  const auto lift = [this](const Ref<Node>& gift, const Ref<Node>& icon) {
    if (!icon.Get() || !gift.Get()) return;
    HideWhite(*gift.Get());
    // The references are captured, not the pointers, so a gift or icon that goes during the wait
    // is seen as null when the call runs.
    Later(*this, kLiftSeconds, [this, gift, icon] { CreateGift(gift.Get(), icon.Get()); });
  };
  lift(gift1, giftIcoRewarded);
  lift(gift2, giftIcoInsta);
  if (!giftIcoRewarded.Get()) OnNoRewardedIcon();
}

void GiftLevel::CreateGift(Node* gift, Node* icon) {
  if (IsBeingRemoved(*this) || !gift) return;
  // Without an icon the gift is shown again where it lies, with its own picture and size.
  if (icon) {
    gift->SetWorldPosition(icon->WorldPosition());
    gift->SetParent(icon, true);
    if (auto* picture = icon->Get<ui::Image>()) {
      if (auto* own = gift->Get<ui::Image>()) own->CopyPicture(*picture);
      gift->SetSize(icon->Size());
    }
  }
  ShowWhite(*gift);
}

void GiftLevel::ReturnGifts() {
  for (const Ref<Node>& gift : {gift1, gift2})
    if (auto* shown = gift.Get()) shown->SetParent(&node(), true);
}

void GiftLevel::OnDestroy() {
  // A gift under the level's node is skipped, since it goes with that node.
  for (const Ref<Node>& gift : {gift1, gift2})
    if (auto* stray = gift.Get(); stray && !stray->IsDescendantOf(node())) stray->Destroy();
  DropLevel::OnDestroy();
}

}  // namespace tessarel::hud
