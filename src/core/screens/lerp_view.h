// Lerp views: a transition driven by one number, the open amount, from 0 (closed look) to 1 (open look).
#pragma once

#include <vector>

#include "core/screens/base_view.h"
#include "engine/motion/curve.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Graphic;
class Image;
class Label;
}  // namespace ui

template <class TModel = void>
class LerpView;

/// Moves the open amount over `duration` seconds of game time, one step a frame, starting from the amount last
/// applied, so a transition reversed half-way resumes from where it was. While it moves both blockers are on.
///
/// The routine waits a frame, applies the amount it computed a frame earlier, advances by the frame's game time and
/// stops once its direction's flag is clear; on reaching 1 (or 0) it turns the blockers off, applies exactly 1 (or 0),
/// sets the content's activity and completes. A routine superseded by the opposite command or a reset thus applies one
/// more step and stops, leaving the blockers on until the next transition completes. A view whose own node is inactive
/// finishes inside the command. The routines run on the view's own routines (they end with the node), or with
/// `useTimingScheduler` on the scene's scheduler (stopped when the view is destroyed). A duration of 0 completes at
/// the first step.
template <>
class LerpView<void> : public BaseView<> {
 public:
  static void Describe(Type<LerpView>& type);

  float Duration() const { return duration; }
  /// The amount last applied.
  float CurrentOpenAmount() const { return currentOpenAmount; }

  float duration = 0.5f;
  bool useTimingScheduler = false;

 protected:
  /// The eased value of an amount.
  virtual float Evaluate(float lerp) = 0;
  /// Applies an amount (and records it in currentOpenAmount).
  virtual void SetOpen(float lerp) = 0;
  virtual void SetClose(float lerp) = 0;

  void InitiateOpen() override;
  void InitiateClose() override;
  void InitiateReset() override { SetOpen(0); }
  void OnDestroy() override;

  float currentOpenAmount = 0;
  RoutineHandle openHandle;
  RoutineHandle closeHandle;

 private:
  /// Moves the open amount towards 1 (`opening`) or 0.
  Routine MoveRoutine(bool opening);
  RoutineHandle Start(Routine routine);
  void FinishOpen();
  void FinishClose();
};

template <class TModel>
class LerpView : public ModelBound<LerpView<>, TModel> {};

template <class TModel = void>
class LerpFadeView;

/// Fades the alpha of its graphics by the eased amount, keeping each one's own red, green and blue: first
/// `sprtRenderers` (any other graphics), then `images`, then `texts`.
template <>
class LerpFadeView<void> : public LerpView<> {
 public:
  static void Describe(Type<LerpFadeView>& type);

  std::vector<Ref<ui::Graphic>> sprtRenderers;
  std::vector<Ref<ui::Image>> images;
  std::vector<Ref<ui::Label>> texts;

 protected:
  void SetOpen(float lerp) override;
  void SetClose(float lerp) override { SetOpen(1 - lerp); }
};

template <class TModel>
class LerpFadeView : public ModelBound<LerpFadeView<>, TModel> {};

template <class TModel = void>
class LerpScaleView;

/// Scales the content root to (s, s, 0) with s the eased amount; the depth scale is 0 by design. Without a content
/// root it only records the amount.
template <>
class LerpScaleView<void> : public LerpView<> {
 protected:
  void SetOpen(float lerp) override;
  void SetClose(float lerp) override { SetOpen(1 - lerp); }
};

template <class TModel>
class LerpScaleView : public ModelBound<LerpScaleView<>, TModel> {};

/// The two easings: linear, or along `animationCurve`, by default from (0, 0) to (1, 1) with flat tangents.
template <class Branch>
class LinearLerp : public Branch {
 protected:
  float Evaluate(float lerp) override { return lerp; }
};

template <class Branch>
class CurveLerp : public Branch {
 public:
  motion::Curve animationCurve = motion::Curve::EaseInOut(0, 0, 1, 1);

 protected:
  float Evaluate(float lerp) override { return animationCurve.Evaluate(lerp); }
};

template <class TModel = void>
class FadedView : public LinearLerp<LerpFadeView<TModel>> {};
template <class TModel = void>
class ScaledView : public LinearLerp<LerpScaleView<TModel>> {};
template <class TModel = void>
class CurveFadeView : public CurveLerp<LerpFadeView<TModel>> {};
template <class TModel = void>
class CurveScaleView : public CurveLerp<LerpScaleView<TModel>> {};

/// Lerp views that no controller drives: they bind nothing.
template <class Kind>
class StandaloneLerp : public Kind {
 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

class StandaloneFadedView final : public StandaloneLerp<FadedView<>> {};
class StandaloneScaledView final : public StandaloneLerp<ScaledView<>> {};
class StandaloneCurveFadeView final : public StandaloneLerp<CurveFadeView<>> {};
class StandaloneCurveScaleView final : public StandaloneLerp<CurveScaleView<>> {};

}  // namespace tessarel
