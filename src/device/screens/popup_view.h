// The popup bases: views whose content root scales in and out, locking the screens below while they show.
#pragma once

#include <memory>

#include "core/screens/tween_view.h"
#include "engine/motion/ease.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/scene/node.h"

namespace tessarel {

namespace detail {

/// The scale animation shared by the popup bases. The background stays locked from the start of the open to the end
/// of the close: the unlock listens to the close's end, since the view owns its tweens' completion.
template <class Kind>
class ScalingPopup : public Kind {
 public:
  float _duration = 0.2f;

 protected:
  virtual motion::Ease OpenEase() const { return motion::Ease::OutSine; }
  virtual motion::Ease CloseEase() const { return motion::Ease::OutSine; }
  virtual float Duration() const { return _duration; }

  void OnCreate() override {
    Kind::OnCreate();
    this->OnCloseEnd.Add(this->LifeToken(), [this] { this->BgLock(false); });
  }
  void TweenReset() override {
    if (this->ContentRoot) this->ContentRoot->SetLocalScale(glm::vec3(0));
  }
  std::shared_ptr<motion::Tween> TweenOpen() override {
    this->BgLock(true);
    return ScaleTo(1.0f, OpenEase());
  }
  std::shared_ptr<motion::Tween> TweenClose() override { return ScaleTo(0.0f, CloseEase()); }

 private:
  std::shared_ptr<motion::Tween> ScaleTo(float scale, motion::Ease ease) {
    if (!this->ContentRoot) return nullptr;
    auto tween = tween::Scale(*this->ContentRoot, glm::vec3(scale), Duration());
    tween->SetEase(ease);
    return tween;
  }
};

}  // namespace detail

template <class TModel = void>
class BasePopupView;

/// A popup that opens and closes along an ease-out sine in `_duration` (0.2 s).
template <>
class BasePopupView<void> : public detail::ScalingPopup<TweenView<>> {
 public:
  static void Describe(Type<BasePopupView>& type);
};

/// The model-bound popup; it closes along a straight line.
template <class TModel>
class BasePopupView : public detail::ScalingPopup<TweenView<TModel>> {
 protected:
  motion::Ease CloseEase() const override { return motion::Ease::Linear; }
};

}  // namespace tessarel
