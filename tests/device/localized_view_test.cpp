/*
 * Checks how on-screen parts follow the language: a view that fills labels by key, and a mirror
 * that flips a row for right-to-left languages. Both react to the change event while enabled,
 * which takes a frame, and catch up at once when enabled after missing one. The fixture starts in
 * Spanish, which has one of the two keys, and builds the view on an inactive node so that its list
 * is complete before it first runs.
 */
#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/localization/localization_manager.h"
#include "device/localization/localized_view.h"
#include "device/localization/right_to_left_mirror.h"
#include "engine/platform/system_language.h"
#include "engine/ui/label.h"

namespace tessarel::testing {
namespace {

class LocalizedViewTest : public DeviceTest {
 protected:
  LocalizedViewTest() {
    WritePackaged("en", "Title = Settings\nOnlyEnglish = Hello\n");
    WritePackaged("es", "Title = Ajustes\n");
    WritePackaged("ar", "Title = الإعدادات\n");
    WriteLanguageConfig();
    OverrideSystemLanguage("es");
    StartLocalization();
    Node& screen = scene.CreateRoot("Screen");
    first = &screen.AddChild("First").Add<ui::Label>();
    second = &screen.AddChild("Second").Add<ui::Label>();
    missing = &screen.AddChild("Missing").Add<ui::Label>();
    Node& holder = screen.AddChild("View");
    holder.SetActive(false);
    view = &holder.Add<AutoLocalizedView>();
    // Title is listed twice on purpose: the repeat is logged, yet both labels must get the text.
    view->LocalizedTexts = {{"Title", first}, {"Title", second}, {"OnlyEnglish", missing}};
  }
  ~LocalizedViewTest() override { OverrideSystemLanguage(std::nullopt); }

  // The labels and the view belong to their scene nodes; these pointers do not own them.
  ui::Label* first = nullptr;
  ui::Label* second = nullptr;
  ui::Label* missing = nullptr;
  AutoLocalizedView* view = nullptr;
};

TEST_F(LocalizedViewTest, ItemsShowTheirKeysTextAndFollowChangesWhileEnabled) {
  view->node().SetActive(true);
  EXPECT_EQ(first->text(), "Ajustes");
  EXPECT_EQ(second->text(), "Ajustes");
  // Spanish has no OnlyEnglish, so the label keeps the empty text it was created with.
  EXPECT_EQ(missing->text(), "");
  EXPECT_EQ(LinesWith("Title already exists.").size(), 1u);

  LocalizationManager::SetLanguage("en");
  Frames(1);
  EXPECT_EQ(first->text(), "Settings");
  EXPECT_EQ(missing->text(), "Hello");

  // A language without the key leaves the text it had.
  LocalizationManager::SetLanguage("es");
  Frames(1);
  EXPECT_EQ(missing->text(), "Hello");
}

TEST_F(LocalizedViewTest, ADisabledViewCatchesUpWhenEnabledAgain) {
  view->node().SetActive(true);
  view->node().SetActive(false);
  LocalizationManager::SetLanguage("en");
  Frames(1);
  // While disabled the view does not hear the change, so the Spanish text is still there.
  EXPECT_EQ(first->text(), "Ajustes");
  view->node().SetActive(true);
  // No frame runs in between: enabling alone refreshes the texts.
  EXPECT_EQ(first->text(), "Settings");
}

TEST_F(LocalizedViewTest, RightToLeftTextsAreLaidOutFromTheRight) {
  view->node().SetActive(true);
  LocalizationManager::SetLanguage("ar");
  Frames(1);
  EXPECT_TRUE(first->rightToLeft());
  // Arabic is shaped when loaded, so the label's text need not equal the file's and is merely
  // checked for being there.
  EXPECT_FALSE(first->text().empty());
  LocalizationManager::SetLanguage("en");
  Frames(1);
  EXPECT_FALSE(first->rightToLeft());
  EXPECT_EQ(first->text(), "Settings");
}

TEST_F(LocalizedViewTest, ARowReadsFromTheRightWhileTheLanguageDoesAndComesBackAfter) {
  Node& row = scene.CreateRoot("Row");
  row.SetActive(false);
  Node& face = row.AddChild("Face");
  // Anchored to both edges, so mirroring leaves it as it is: 0 to 1 read from the other side is
  // again 0 to 1.
  face.SetAnchors({0, 0}, {1, 1});
  face.SetSizeDelta({0, 0});
  Node& icon = face.AddChild("Icon");
  icon.SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.SetAnchoredPosition({70, 4});
  Node& caption = face.AddChild("Caption");
  caption.SetAnchors({0, 0.5f}, {0, 0.5f});
  caption.SetPivot({0, 0.5f});
  caption.SetAnchoredPosition({124, 4});
  auto& label = caption.Add<ui::Label>();
  label.SetAlign(TextAlign::Left);
  Node& control = row.AddChild("Control");
  control.SetAnchors({1, 0.5f}, {1, 0.5f});
  control.SetAnchoredPosition({-130, 0});
  auto& mirror = row.Add<RightToLeftMirror>();
  row.SetActive(true);
  EXPECT_FALSE(mirror.mirrored());
  EXPECT_EQ(icon.anchoredPosition().x, 70);

  LocalizationManager::SetLanguage("ar");
  Frames(1);
  EXPECT_TRUE(mirror.mirrored());
  // Mirroring turns an anchor or pivot x into 1 - x and a position x into -x, and leaves y alone.
  // The icon goes from anchor 0 with offset 70 to anchor 1 with offset -70, the same distance from
  // the opposite edge.
  EXPECT_EQ(icon.anchorMin().x, 1);
  EXPECT_EQ(icon.anchoredPosition().x, -70);
  // The pivot has to flip as well, or the caption would grow away from its new edge instead of
  // towards the middle.
  EXPECT_EQ(caption.pivot().x, 1);
  EXPECT_EQ(caption.anchoredPosition(), glm::vec2(-124, 4));
  EXPECT_EQ(label.align(), TextAlign::Right);
  EXPECT_EQ(control.anchorMax().x, 0);
  EXPECT_EQ(control.anchoredPosition().x, 130);
  EXPECT_EQ(face.anchorMin().x, 0) << "a full-width face stays; its parts move";

  // Missed while disabled, caught up at the next enable.
  row.SetActive(false);
  LocalizationManager::SetLanguage("en");
  Frames(1);
  row.SetActive(true);
  EXPECT_FALSE(mirror.mirrored());
  EXPECT_EQ(icon.anchorMin().x, 0);
  // The first values are back exactly, so the mirror must undo itself once and not flip again at
  // each enable.
  EXPECT_EQ(caption.anchoredPosition(), glm::vec2(124, 4));
  EXPECT_EQ(label.align(), TextAlign::Left);
  EXPECT_EQ(control.anchoredPosition().x, -130);
}

}  // namespace
}  // namespace tessarel::testing
