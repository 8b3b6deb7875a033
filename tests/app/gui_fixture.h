// A main scene in miniature for the GUI state machine: a canvas with the two root screens, the state machine, and
// small probe screens whose opens and closes go into one journal.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/game/game_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/game_screen.h"
#include "core/core_fixture.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"
#include "meta/main_screen.h"

namespace tessarel::testing {

// A static local of an inline function is one object for the whole program, so every source file
// that includes this header writes to the same journal. It also outlives a single test, which is
// why the fixture empties it.
inline std::vector<std::string>& GuiJournal() {
  static std::vector<std::string> journal;
  return journal;
}

/// A plain screen that writes "open <Type>" and "close <Type>" into the journal.
class ProbeScreen : public Controller<> {
 public:
  void Initialize() override {}
  void AddHandlers() override {}
  void Open() override {
    // The line is written before the base class acts, so anything the base call opens or closes in
    // turn is listed after it.
    GuiJournal().push_back("open " + std::string(TypeName()));
    Controller::Open();
  }
  void Close() override {
    GuiJournal().push_back("close " + std::string(TypeName()));
    Controller::Close();
  }
};

// The probes differ only in type. That is enough for TypeName to give each its own journal line
// and for Live to look one up.
class ShopProbe final : public ProbeScreen {};
class SettingsProbe final : public ProbeScreen {};
class HintProbe final : public ProbeScreen {};
class PanelProbe final : public ProbeScreen {};
class OverlayProbe final : public ProbeScreen {};
class PlaceholderProbe final : public ProbeScreen {};
class StartPanelProbe final : public ProbeScreen {};

class GuiTest : public CoreTest {
 protected:
  // The two root screens are in place under the tagged canvas, and the table rows are replaced,
  // before the UIManager is added. Keep that order when adding rows or screens.
  GuiTest() {
    TemplateLibrary::SetInstance(&library);
    GuiJournal().clear();
    canvas.MakeRect();
    canvas.SetTag("UIRoot");
    Node& main = canvas.AddChild("MainScreen");
    mainScreen = &main.Add<MainScreenController>();
    Node& game = canvas.AddChild("GameScreen");
    gameScreen = &game.Add<GameScreenController>();
    game.SetActive(false);
    Row(GuiState::Missing, GuiOpening::PopupUnmount, &MountScreen<PlaceholderProbe>);
    Row(GuiState::Shop, GuiOpening::CloseTopPush, &MountScreen<ShopProbe>);
    Row(GuiState::Settings, GuiOpening::CloseTopPush, &MountScreen<SettingsProbe>);
    // Hint is the one row that sets closeWhenNew; the other rows take the default of false.
    Row(GuiState::Hint, GuiOpening::Push, &MountScreen<HintProbe>, true);
    Row(GuiState::Prodigy, GuiOpening::PushUnmount, &MountScreen<PanelProbe>);
    Row(GuiState::Success, GuiOpening::Popup, &MountScreen<OverlayProbe>);
    Row(GuiState::LevelStart, GuiOpening::Push, &MountScreen<StartPanelProbe>);
    ui = &scene.CreateRoot("UIManager").Add<UIManager>();
    GameManager::IsReady = true;
  }
  // The library is a member of this fixture, so the global pointer to it has to be cleared before
  // the member is destroyed.
  ~GuiTest() override { TemplateLibrary::SetInstance(nullptr); }

  static void Row(GuiState state, GuiOpening opening, Controller<>* (*mount)(Brenholt&), bool closeWhenNew = false) {
    ScreenTable::Replace(state, ScreenRow{opening, mount, closeWhenNew});
  }

  /// The journal since the last call.
  std::vector<std::string> Took() {
    // The journal is copied and then emptied, so a test can check one action at a time without the
    // lines of earlier ones.
    auto taken = GuiJournal();
    GuiJournal().clear();
    return taken;
  }

  template <class T>
  T* Live() {
    return scene.FindObjectOfType<T>(true);
  }

  // Members are initialised before the constructor body runs, so the library and the canvas can
  // already be used there.
  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/gui-screens"};
  Node& canvas = scene.CreateRoot("Canvas");
  MainScreenController* mainScreen = nullptr;
  GameScreenController* gameScreen = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace tessarel::testing
