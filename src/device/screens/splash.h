// The splash screen with its loading bar, shown while the game starts.
#pragma once

#include <string>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "core/screens/lerp_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Image;
class Label;
}  // namespace ui

/// The loading bar's look: a track with a sun-coloured fill and the percentage, scaling in and out in 0.5 s.
class LoadingBarView final : public ScaledView<> {
 public:
  static void Describe(Type<LoadingBarView>& type);
  /// Draws progress `p` (0..1): the fill amount (or, for a rounded fill, its width in its track) and "{0} %" with the
  /// whole percentage.
  void Draw(float p);

  Ref<Node> FillImage;
  Ref<ui::Label> FillProgress;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// Shows the start-up's progress, never faster than 0.05 a frame upward; a step back is shown at once.
class LoadingBarController final : public Controller<LoadingBarView> {
 public:
  static void Describe(Type<LoadingBarController>& type);

  void SetProgress(float progress) { actualProgress = progress; }
  float viewedProgress() const { return viewedProgress_; }

  /// Raised whenever a progress of 1 or more is drawn.
  Event<> OnProgressComplete;
  float unitIncrease = 0.05f;
  float actualProgress = 0.0f;

  void AddHandlers() override {}

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Draw(float p);
  float viewedProgress_ = 0.0f;
};

/// The splash's look: the picture behind and the content root that holds it.
class SplashView final : public EmptyView<> {
 public:
  static void Describe(Type<SplashView>& type);
  Ref<ui::Image> BgImage;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// Picks the phone or the tablet picture for the screen, stretches it to cover, and opens the splash and its bar.
class SplashController final : public Controller<SplashView> {
 public:
  static void Describe(Type<SplashController>& type);
  enum class DeviceType { Phone = 0, Tablet = 1 };

  /// Tablet: a diagonal above 6.5 inches and an aspect value (longer side over shorter, in whole numbers) below 2.
  static DeviceType Classify(int width, int height, float dpi);

  void UpdateProgress(float progress);

  void Initialize() override;
  void AddHandlers() override {}

 protected:
  /// The splash scene's start: stretch to cover, then open the splash and its bar.
  void OnStart() override;

 public:
  /// The tablet picture, named as in the shared art.
  std::string overSizedBgPath = "ui/splash-tablet";
  Ref<LoadingBarController> loadingBar;
  /// The screen the splash is shown on: the logical screen at the desktop's density unless set.
  int screenWidth = 540;
  int screenHeight = 960;
  float screenDpi = 96.0f;

 private:
  void StretchToCover();
};

}  // namespace tessarel
