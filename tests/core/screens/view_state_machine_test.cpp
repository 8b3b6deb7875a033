/*
 * Drives views by hand through opening, closing and resetting, then checks what they journal and
 * which state flags remain. A script of letters is played onto a view, so the test decides exactly
 * when a command comes and when a transition ends. Where a journal is compared as a whole, the
 * order of its entries is part of what is checked. The later tests cover what depends on this
 * state machine: binding of handlers, models and relayed buttons, and the blockers that a view
 * switches on and off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/screen_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/button.h"

namespace tessarel::testing {
namespace {

class ViewStateMachineTest : public ScreenTest {
 protected:
  // Each call adds another root, so every row of the table test starts with its own view and
  // journal. The flag is set before any command because it decides whether an open runs a reset
  // first.
  ManualView& MakeView(bool resetBeforeOpen) {
    auto& view = scene.CreateRoot("View").Add<ManualView>();
    view.resetBeforeOpenCall = resetBeforeOpen;
    view.WatchEvents();
    return view;
  }

  /// O open, C close, R reset, o the open transition ends, c the close transition ends.
  static void Play(ManualView& view, const std::string& script) {
    for (char step : script) {
      switch (step) {
        case 'O':
          view.Open();
          break;
        case 'C':
          view.Close();
          break;
        case 'R':
          view.ResetView();
          break;
        case 'o':
          view.FinishOpen();
          break;
        case 'c':
          view.FinishClose();
          break;
        // Other characters are skipped without failing the test, so a script has to be spelled
        // with exactly the five letters.
        default:
          break;
      }
    }
  }

  // Packs the three states into one string, so a mismatch shows all of them together. TFT, for
  // example, is a view that is opening again while it still counts as open.
  static std::string Flags(const View<>& view) {
    return std::string(view.IsOpening() ? "T" : "F") + (view.IsClosing() ? "T" : "F") + (view.IsOpen() ? "T" : "F");
  }

  /// The journal without the binding entries, which BindingFollowsTheCommands checks.
  static std::vector<std::string> Transitions(const Journal& journal) {
    // Drops the two handler entries by exact match and anything containing Command: AddHandlers,
    // OpenCommand, InitiateOpen shrinks to InitiateOpen.
    std::vector<std::string> kept;
    for (const auto& entry : journal)
      if (entry != "AddHandlers" && entry != "RemoveHandlers" && entry.find("Command") == std::string::npos)
        kept.push_back(entry);
    return kept;
  }
};

struct MachineCase {
  const char* name;
  bool resetBeforeOpen;
  const char* script;
  std::vector<std::string> transitions;
  const char* flags;  // IsOpening, IsClosing, IsOpen
};

TEST_F(ViewStateMachineTest, CommandsAndCompletionsFollowTheTransitionTable) {
  // In OCoc the close takes over from the open, so the o finds no open to finish and adds nothing,
  // and the c then yields CloseEnd and FFF. IsOpen changes late: it stays true through a close
  // (FTT) and through a repeated open (TFT), until a transition ends or a reset clears it.
  const std::vector<MachineCase> cases = {
      {"an open completes", false, "Oo", {"InitiateOpen", "OpenEnd"}, "FFT"},
      {"a second open while opening is ignored", false, "OOo", {"InitiateOpen", "OpenEnd"}, "FFT"},
      {"with reset first, a second open restarts",
       true,
       "OOo",
       {"InitiateReset", "InitiateOpen", "InitiateReset", "InitiateOpen", "OpenEnd"},
       "FFT"},
      {"a close during an open: that open never completes",
       false,
       "OCoc",
       {"InitiateOpen", "InitiateClose", "CloseEnd"},
       "FFF"},
      {"an open during a close after an open: the close never completes",
       false,
       "OoCOco",
       {"InitiateOpen", "OpenEnd", "InitiateClose", "InitiateOpen", "OpenEnd"},
       "FFT"},
      {"an open on an open view runs again",
       false,
       "OoOo",
       {"InitiateOpen", "OpenEnd", "InitiateOpen", "OpenEnd"},
       "FFT"},
      {"a close of a view never opened still runs", false, "Cc", {"InitiateClose", "CloseEnd"}, "FFF"},
      {"a second close while closing is ignored",
       false,
       "OoCCc",
       {"InitiateOpen", "OpenEnd", "InitiateClose", "CloseEnd"},
       "FFF"},
      {"a reset during an open: the late end is ignored", false, "ORo", {"InitiateOpen", "InitiateReset"}, "FFF"},
      {"a reset during a close: the late end is ignored",
       false,
       "OoCRc",
       {"InitiateOpen", "OpenEnd", "InitiateClose", "InitiateReset"},
       "FFF"},
      {"reopening while open: opening and open", false, "OoO", {"InitiateOpen", "OpenEnd", "InitiateOpen"}, "TFT"},
      {"closing after an open", false, "OoC", {"InitiateOpen", "OpenEnd", "InitiateClose"}, "FTT"},
      {"closing unopened", false, "OC", {"InitiateOpen", "InitiateClose"}, "FTF"},
  };
  for (const auto& c : cases) {
    auto& view = MakeView(c.resetBeforeOpen);
    Play(view, c.script);
    EXPECT_EQ(Transitions(view.journal), c.transitions) << c.name;
    // Flags returns a std::string, so this compares text; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(Flags(view), c.flags) << c.name;
  }
}

TEST_F(ViewStateMachineTest, BindingFollowsTheCommandsOnce) {
  auto& view = MakeView(false);
  // The second O finds the view open and already bound, so InitiateOpen runs again without another
  // AddHandlers. The close unbinds before it journals its command, without waiting for the
  // transition to end.
  Play(view, "OoOC");
  EXPECT_EQ(view.journal, (Journal{"AddHandlers", "OpenCommand", "InitiateOpen", "OpenEnd", "OpenCommand",
                                   "InitiateOpen", "RemoveHandlers", "CloseCommand", "InitiateClose"}))
      << "the second open does not bind again";
  // Clearing leaves just the two resets to check. The close above has already removed the
  // handlers, so neither reset may add a RemoveHandlers.
  view.journal.clear();
  Play(view, "RR");
  EXPECT_EQ(view.journal, (Journal{"InitiateReset", "InitiateReset"})) << "already unbound";
}

TEST_F(ViewStateMachineTest, KeepBindingsOnWhenClosedMeansTheStateMachineNeverBinds) {
  auto& view = MakeView(false);
  // Has to be set before the script, since the first open would otherwise bind.
  view.keepBindingsOnWhenClosed = true;
  Play(view, "OoCcR");
  EXPECT_FALSE(Has(view.journal, "AddHandlers"));
  EXPECT_FALSE(Has(view.journal, "RemoveHandlers"));
  EXPECT_FALSE(view.IsBound());
  view.SetIsBound(true);
  EXPECT_FALSE(view.IsBound()) << "setting the binding is ignored as well";
}

TEST_F(ViewStateMachineTest, TheModelIsBoundAfterTheHandlersAndReachesThemBeforeTheTransitionStarts) {
  auto& view = scene.CreateRoot("View").Add<ManualModelView>();
  // The test keeps its own reference to the model, so it can ask about the binding and change the
  // title after the view has closed.
  auto model = std::shared_ptr<ScreenModel>(BaseModel::Create<ScreenModel>());
  view.SetModel(model);
  view.Open();
  EXPECT_EQ(view.journal, (Journal{"AddHandlers", "title Hello", "OpenCommand", "InitiateOpen"}));
  EXPECT_TRUE(model->isBound());
  // The close transition is not finished here: the model is let go as soon as the close begins.
  view.Close();
  EXPECT_FALSE(model->isBound());
  model->Set("title", std::string("Bye"));
  EXPECT_FALSE(Has(view.journal, "title changed Bye")) << "handlers are gone while closed";
}

/// A view that passes its button's taps on as its own event.
class RelayingView final : public ProbeView<BaseView<>> {
 public:
  // The relay is set up while button is still empty; the test assigns the button before the first
  // open, which is when the subscription is made.
  RelayingView() { RelayTaps(button, tapped); }
  Ref<ui::Button> button;
  Event<> tapped;

 protected:
  // Empty transitions never report an end, so an opened view stays in its opening state until a
  // close or reset. The test relies on this for its ignored second open.
  void InitiateOpen() override {}
  void InitiateClose() override {}
  void InitiateReset() override {}
};

TEST_F(ViewStateMachineTest, ARelayedButtonReachesTheViewOnlyWhileItIsBoundAndNotOnceItIsGone) {
  auto& button = scene.CreateRoot("Button").Add<ui::Button>();
  auto& view = scene.CreateRoot("View").Add<RelayingView>();
  view.button = &button;
  int taps = 0;
  view.tapped.Add([&taps] { ++taps; });

  button.clicked.Raise();
  view.Open();
  button.clicked.Raise();
  view.Open();  // ignored while opening: no second subscription
  button.clicked.Raise();
  EXPECT_EQ(taps, 2) << "none before the first open, one per tap while bound";
  EXPECT_EQ(view.journal.front(), "AddHandlers") << "the view's own handlers still run";

  view.Close();
  button.clicked.Raise();
  // Resetting clears the unfinished close. The open and reset that follow bind and unbind once
  // more, so the next tap tests the reset by itself.
  view.ResetView();
  view.Open();
  view.ResetView();
  button.clicked.Raise();
  EXPECT_EQ(taps, 2) << "unbound by a close and by a reset";

  view.Open();
  view.node().Destroy();
  scene.EndFrame();
  button.clicked.Raise();
  EXPECT_EQ(taps, 2) << "a bound view that is gone hears nothing";
  // A count of zero shows that the subscription itself was removed, not merely that its handler
  // stayed silent.
  EXPECT_EQ(button.clicked.Count(), 0u);
}

TEST_F(ViewStateMachineTest, BlockersAreShownAsPlainOverlaysOrOpenedAsViews) {
  Node& root = scene.CreateRoot("Screen");
  Node& plain = root.AddChild("BgOverlay");
  Node& withView = root.AddChild("LockOverlay");
  auto& picture = withView.Add<ui::Image>();
  auto& blockerView = withView.Add<ManualView>();
  plain.SetActive(false);
  withView.SetActive(false);
  // The screen is off while the view is added and its blockers are assigned, and goes on
  // afterwards, so both references are in place when the view becomes active and looks for views
  // on them.
  root.SetActive(false);
  auto& view = root.Add<ManualView>();
  view.backgroundBlocker = &plain;
  view.foregroundBlocker = &withView;
  root.SetActive(true);

  EXPECT_EQ(view.fgBlockerView.Get(), &blockerView);
  EXPECT_FALSE(view.bgBlockerView);
  EXPECT_TRUE(withView.activeSelf()) << "a blocker with a view stays active for good";
  EXPECT_FALSE(picture.raycastTarget) << "only the blocker view's content catches touches";

  // The plain overlay is switched through its active flag. The one with a view is opened and
  // closed instead, and its node must stay active so that the closing transition can play.
  view.BgLock(true);
  EXPECT_TRUE(plain.activeSelf());
  view.BgLock(false);
  EXPECT_FALSE(plain.activeSelf());
  view.InputLock(true);
  EXPECT_TRUE(blockerView.IsOpening());
  view.InputLock(false);
  EXPECT_TRUE(blockerView.IsClosing());
  EXPECT_TRUE(withView.activeSelf());

  auto& bare = scene.CreateRoot("Bare").Add<ManualView>();
  bare.InputLock(true);
  bare.BgLock(true);
  bare.ContentEnabled(false);  // nothing to switch: no failure
}

}  // namespace
}  // namespace tessarel::testing
