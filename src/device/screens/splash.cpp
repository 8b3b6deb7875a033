/*
 * Runs the start-up splash: one controller fits the background picture to the screen and opens the
 * splash, another animates the loading bar. Progress enters through UpdateProgress, which only
 * stores a target in the bar; the bar's frame update moves the shown value towards it and hands it
 * to the view to draw. The tablet picture has to be in place before StretchToCover runs, because
 * the stretch is worked out from the picture's own size.
 */
#include "device/screens/splash.h"

#include <algorithm>
#include <cmath>

#include "device/localization/localization_manager.h"
#include "device/screens/art_picture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/picture_sizes.h"
#include "engine/ui/render_system.h"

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
    const float amount = std::clamp(p, 0.0f, 1.0f);
    if (auto* image = FillImage->Get<ui::Image>()) {
      image->SetFillAmount(amount);
    } else if (Node* track = FillImage->parent()) {
      // A rounded fill grows from the track's left end; at least as wide as it is tall, so its ends stay round.
      const glm::vec2 size = FillImage->sizeDelta();
      const float full = track->Size().x;
      // With a track 400 wide and a fill 20 tall, 0.5 gives a width of 200, while 0.02 would give
      // 8 and is drawn as 20. At zero the width would still be 20, so the node is hidden instead.
      FillImage->SetSizeDelta({std::max(size.y, amount * full), size.y});
      FillImage->SetActive(amount > 0.0f);
    }
  }
  if (FillProgress) {
    // The small addend lets a product a hair under a whole number, such as 28.99999, show as 29;
    // 0.999 still shows 99.
    const int percent = static_cast<int>(std::floor(std::clamp(p, 0.0f, 1.0f) * 100.0f + 1e-4f));
    FillProgress->SetText(LocalizationManager::GetFormatted("Loading_Percent", "{0} %", percent));
  }
}

void LoadingBarController::Describe(Type<LoadingBarController>& type) {
  type.Base<Controller<LoadingBarView>>();
  type.Field("unitIncrease", &LoadingBarController::unitIncrease);
  type.Field("actualProgress", &LoadingBarController::actualProgress);
}

// OnUpdate draws nothing while target and shown value are both 0, so the empty bar is drawn here.
void LoadingBarController::OnStart() { Draw(0.0f); }

void LoadingBarController::OnUpdate() {
  if (actualProgress == viewedProgress_) return;
  // A target of 0.12 is shown as 0.05, 0.10 and 0.12 over three frames. The last step copies the
  // target exactly, so the equality test above then holds and completion is not raised again every
  // frame. With a unitIncrease of zero the bar would never climb.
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
  // Whole-number division: 540 by 960 gives 1 and can be a tablet, 1080 by 2160 gives 2 and is a
  // phone at any size. A zero side gives 0 instead of a division by zero.
  const int aspect = shorter > 0 ? std::max(width, height) / shorter : 0;
  return diagonal > 6.5 && aspect < 2 ? DeviceType::Tablet : DeviceType::Phone;
}

void SplashController::Initialize() {
  Controller::Initialize();
  if (Classify(screenWidth, screenHeight, screenDpi) == DeviceType::Tablet && View() && View()->BgImage) {
    View()->BgImage->SetPicture(ArtPicture(overSizedBgPath));
  }
}

void SplashController::OnStart() {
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

void SplashController::StretchToCover() {
  SplashView* view = View();
  if (!view || !view->BgImage || !view->ContentRoot) return;
  // Read through the scene's pictures, which then draw the file without reading it again.
  ui::PictureSizes& sizes = node().scene().System<ui::RenderSystem>().pictureSizes();
  // A picture that cannot be read has no size to stretch by; the background then stays as it is.
  const ui::PictureSource& picture = view->BgImage->picture();
  const auto size = picture.Empty() ? std::nullopt : sizes.Of(picture.folder / picture.name);
  if (!size || size->x <= 0 || size->y <= 0) return;
  const glm::vec2 area = view->ContentRoot->Size();
  // A 1200 by 1600 picture in a 540 by 960 area becomes 720 wide and covers it; in a 960 by 960
  // area 720 is too narrow, so the content is scaled by 960 / 720, about 1.33.
  const float widthAtFullHeight = area.y / size->y * size->x;
  // The picture keeps its aspect at the content's full height; a screen wider than that scales the content up.
  Node& pictureNode = view->BgImage->node();
  pictureNode.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  pictureNode.SetSize({widthAtFullHeight, area.y});
  if (widthAtFullHeight < area.x) {
    view->ContentRoot->SetLocalScale(view->ContentRoot->localScale() * (area.x / widthAtFullHeight));
  }
}

}  // namespace tessarel
