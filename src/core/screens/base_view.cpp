#include "core/screens/base_view.h"

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"

namespace tessarel {

void BaseView<>::Describe(Type<BaseView>& type) {
  type.Base<View<>>();
  type.Field("ContentRoot", &BaseView::ContentRoot);
  type.Field("backgroundBlocker", &BaseView::backgroundBlocker);
  type.Field("foregroundBlocker", &BaseView::foregroundBlocker);
}

void BaseView<>::OnCreate() {
  bgBlockerView = backgroundBlocker ? backgroundBlocker->Get<View<>>() : nullptr;
  fgBlockerView = foregroundBlocker ? foregroundBlocker->Get<View<>>() : nullptr;
  if (fgBlockerView) KeepBlockerViewActive(foregroundBlocker);
  if (bgBlockerView) KeepBlockerViewActive(backgroundBlocker);
}

void BaseView<>::KeepBlockerViewActive(const Ref<Node>& blocker) {
  blocker->SetActive(true);
  // The blocker view's content catches the touches while it is open; the blocker's own picture must not, or the
  // blocker would swallow touches while its view is closed.
  if (auto* picture = blocker->Get<ui::Graphic>()) picture->SetRaycastTarget(false);
}

void BaseView<>::SetBlocker(const Ref<Node>& blocker, const Ref<View<>>& blockerView, bool on) {
  if (!blocker) return;
  if (!blockerView) {
    blocker->SetActive(on);
  } else if (on) {
    blockerView->Open();
  } else {
    blockerView->Close();
  }
}

void BaseView<>::InputLock(bool locked) { SetBlocker(foregroundBlocker, fgBlockerView, locked); }

void BaseView<>::BgLock(bool locked) { SetBlocker(backgroundBlocker, bgBlockerView, locked); }

void BaseView<>::ContentEnabled(bool enabled) {
  if (ContentRoot) ContentRoot->SetActive(enabled);
}

}  // namespace tessarel
