#include "device/screens/splash.h"

#include <algorithm>
#include <cmath>

#include "device/localization/localization_manager.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/picture_sizes.h"

namespace tessarel {

TESSAREL_REGISTER(LoadingBarView);
TESSAREL_REGISTER(LoadingBarController);
TESSAREL_REGISTER(SplashView);
TESSAREL_REGISTER(SplashController);

void LoadingBarView::Describe(Type<LoadingBarView>& type) {
  type.Base<LerpView<>>();
  type.Field("FillImage", &LoadingBarView::FillImage);
  type.Field("FillProgress", &LoadingBarView::FillProgress);
}

void LoadingBarView::Draw(float p) {
  if (FillImage) {
    if (auto* image = FillImage->Get<ui::Image>()) image->SetFillAmount(p);
  }
  if (FillProgress) {
    const int percent = static_cast<int>(std::floor(std::clamp(p, 0.0f, 1.0f) * 100.0f + 1e-4f));
    FillProgress->SetText(LocalizationManager::GetFormatted("Loading_Percent", "{0} %", percent));
  }
}

void LoadingBarController::Describe(Type<LoadingBarController>& type) {
  type.Base<Controller<LoadingBarView>>();
  type.Field("unitIncrease", &LoadingBarController::unitIncrease);
}

void LoadingBarController::OnStart() { Draw(0.0f); }

void LoadingBarController::OnUpdate() {
  if (actualProgress == viewedProgress_) return;
  if (actualProgress - viewedProgress_ < unitIncrease) {
    viewedProgress_ = actualProgress;
  } else {
    viewedProgress_ += unitIncrease;
  }
  Draw(viewedProgress_);
}

void LoadingBarController::Draw(float p) {
  if (View()) View()->Draw(p);
  if (p >= 1.0f) OnProgressComplete.Raise();
}

void SplashView::Describe(Type<SplashView>& type) {
  type.Base<BaseView<>>();
  type.Field("BgImage", &SplashView::BgImage);
}

void SplashController::Describe(Type<SplashController>& type) {
  type.Base<Controller<SplashView>>();
  type.Field("loadingBar", &SplashController::loadingBar);
  type.Field("overSizedBgPath", &SplashController::overSizedBgPath);
  type.Field("screenWidth", &SplashController::screenWidth);
  type.Field("screenHeight", &SplashController::screenHeight);
  type.Field("screenDpi", &SplashController::screenDpi);
}

SplashController::DeviceType SplashController::Classify(int width, int height, float dpi) {
  const double w = width / static_cast<double>(dpi);
  const double h = height / static_cast<double>(dpi);
  const double diagonal = std::sqrt(w * w + h * h);
  const int shorter = std::min(width, height);
  const int aspect = shorter > 0 ? std::max(width, height) / shorter : 0;
  return diagonal > 6.5 && aspect < 2 ? DeviceType::Tablet : DeviceType::Phone;
}

void SplashController::Initialize() {
  Controller::Initialize();
  if (Classify(screenWidth, screenHeight, screenDpi) == DeviceType::Tablet && View() && View()->BgImage) {
    View()->BgImage->SetPicture(ui::PictureSource{overSizedBgPath, {}});
  }
  StretchToCover();
  Open();
  if (loadingBar) {
    loadingBar->node().SetActive(true);
    loadingBar->Open();
  }
}

void SplashController::UpdateProgress(float progress) {
  if (loadingBar) loadingBar->SetProgress(progress);
}

namespace {
// "art:ui/splash-tablet" is content/art/ui/splash-tablet.svg.
std::filesystem::path PictureFile(const std::string& name) {
  if (!name.starts_with("art:")) return {};
  return PackagedContentFolder() / "art" / (name.substr(4) + ".svg");
}
}  // namespace

void SplashController::StretchToCover() {
  SplashView* view = View();
  if (!view || !view->BgImage || !view->ContentRoot) return;
  ui::PictureSizes sizes;
  // A picture that cannot be read has no size to stretch by; the background then stays as it is.
  const auto size = sizes.Of(PictureFile(view->BgImage->pictureName()));
  if (!size || size->x <= 0 || size->y <= 0) return;
  const glm::vec2 area = view->ContentRoot->Size();
  const float widthAtFullHeight = area.y / size->y * size->x;
  if (widthAtFullHeight < area.x) view->ContentRoot->SetLocalScale(view->ContentRoot->localScale() * (area.x / widthAtFullHeight));
}

}  // namespace tessarel
