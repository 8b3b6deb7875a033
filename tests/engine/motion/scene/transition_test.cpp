/*
 * Loads transitions from YAML, or builds them in code, and runs them to check the order, timing
 * and targets of their steps. A probe component stands in for the level's manager: a binding on it
 * starts a transition, and a transition's last step calls back into it. Sounds go to a list
 * instead of a player. The sound player and the sound switch are static, so each test must leave
 * them as it found them. Later tests cover restarting, destroyed nodes, chains written in code and
 * the errors for broken steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/scene/chain.h"
#include "engine/motion/scene/scene_motion_fixture.h"
#include "engine/motion/scene/transition.h"
#include "engine/motion/scene/transition_sounds.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/scene/fields.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "fixtures_folder.h"

namespace tessarel {

/// What a level's manager would be: operations for transitions to call, and a button's binding.
class TransitionProbe : public Component {
 public:
  // Gives the names by which templates reach the members: `onTap` and `chosen` are filled from
  // YAML, and `{call: Success, on: Manager}` ends up in Success().
  static void Describe(Type<TransitionProbe>& type) {
    type.Field("onTap", &TransitionProbe::onTap);
    type.Field("chosen", &TransitionProbe::chosen);
    type.Operation("Success", &TransitionProbe::Success);
  }
  void Success() { ++successes; }

  Bindings onTap;
  // Filled from a node name and an index, because a node may carry several transitions.
  Ref<Transition> chosen;
  int successes = 0;
};
// Lets a template create the component by writing its type name as a key.
TESSAREL_REGISTER(TransitionProbe);

namespace {

// The piece's first three steps start together: the move takes 0.5 s, the sound plays at once and
// the door goes off after its 0.5 s delay. `then` holds the call back until all of them are done,
// so Success comes at about 0.5 s.
constexpr const char* kLevel = R"(
name: Level
children:
  - Manager:
      TransitionProbe: {onTap: {call: StartTransition, on: Piece}, chosen: {node: Lamp, index: 1}}
  - Door: {size: 100}
  - Slot: {at: [300, 200], size: 100}
  - Piece:
      at: [-300, 0]
      size: 100
      Transition:
        steps:
          - {move: Slot, time: 0.5, ease: Linear}
          - sound: Pop
          - {active: false, node: Door, delay: 0.5}
          - then
          - call: {call: Success, on: Manager}
  - Lamp:
      transitions:
        - steps: [{move: {to: [100, 0]}, time: 0.2}]
        - steps: [{scale: 2, time: 0.2}]
)";

class TransitionTest : public testing::SceneMotionTest {
 protected:
  // The base resets the clock first. The player captures this fixture, so TearDown has to take it
  // away again before the fixture is gone.
  void SetUp() override {
    SceneMotionTest::SetUp();
    TransitionSounds::SetPlayer([this](std::string_view name, float) { sounds.emplace_back(name); });
  }
  void TearDown() override { TransitionSounds::SetPlayer(nullptr); }

  Node& Build(const char* text) {
    auto built = library.Instantiate(scene, ParseYaml(text, "level.yaml"), "");
    return root.Adopt(std::move(built));
  }
  // The file name given here comes back in the message, which the test of broken steps relies on.
  std::string ErrorOf(const std::string& text) {
    try {
      library.Instantiate(scene, ParseYaml(text, "level.yaml"), "");
    } catch (const DataError& e) {
      return e.what();
    }
    return "no error";
  }

  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/templates"};
  std::vector<std::string> sounds;
};

TEST_F(TransitionTest, ATemplateTransitionStartedByABindingMovesPlaysSwitchesAndCalls) {
  Node& level = Build(kLevel);
  Node& piece = *level.Find("Piece");
  Node& door = *level.Find("Door");
  auto& manager = *level.Find("Manager")->Get<TransitionProbe>();
  // Both places are read before the start, since the piece's own position is about to change.
  const glm::vec3 from = piece.WorldPosition();
  const glm::vec3 slot = level.Find("Slot")->WorldPosition();

  manager.onTap.Invoke();
  // Half way through the move: the sound, which has no delay, has played, while the door and the
  // call are still waiting.
  Run(0.25);
  EXPECT_NEAR(piece.WorldPosition().x, (from.x + slot.x) / 2, 12);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Pop"}));
  EXPECT_TRUE(door.activeSelf());
  EXPECT_EQ(manager.successes, 0);
  Run(0.4);
  EXPECT_EQ(piece.WorldPosition(), slot);
  EXPECT_FALSE(door.activeSelf());
  EXPECT_EQ(manager.successes, 1);
  // A further second shows that the run does not repeat its sound or its call.
  Run(1);
  EXPECT_EQ(manager.successes, 1);
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(TransitionTest, ACopyMovesItsOwnNodesAndCallsItsOwnManager) {
  // A spawner clones a template: the copy's steps act on the copy's nodes, and its call reaches the copy's manager.
  Node& level = Build(kLevel);
  Node& copy = root.Adopt(level.Clone());
  const glm::vec3 from = level.Find("Piece")->WorldPosition();
  // `then` counts as a step of its own, so the list of five in the template gives five here.
  ASSERT_EQ(copy.Find("Piece")->Get<Transition>()->steps().size(), 5u);

  // Only the copy is started. If its names still led to the original's nodes, the original's
  // piece, door or manager would change and the last three checks would fail.
  StartTransitions(*copy.Find("Piece"));
  Run(1.2);
  EXPECT_EQ(copy.Find("Piece")->WorldPosition(), copy.Find("Slot")->WorldPosition());
  EXPECT_FALSE(copy.Find("Door")->activeSelf());
  EXPECT_EQ(copy.Find("Manager")->Get<TransitionProbe>()->successes, 1);
  EXPECT_EQ(level.Find("Piece")->WorldPosition(), from);
  EXPECT_TRUE(level.Find("Door")->activeSelf());
  EXPECT_EQ(level.Find("Manager")->Get<TransitionProbe>()->successes, 0);
}

TEST_F(TransitionTest, TheSoundSwitchSilencesSoundSteps) {
  Node& level = Build(kLevel);
  TransitionSounds::SetEnabled(false);
  StartTransitions(*level.Find("Piece"));
  Run(0.1);
  // Switched back on before the check, because the switch is shared with the tests that follow.
  TransitionSounds::SetEnabled(true);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(TransitionTest, OneTransitionByIndexOrTheWholeSetWithOnesAddedAtRunTime) {
  Node& level = Build(kLevel);
  Node& lamp = *level.Find("Lamp");
  ASSERT_EQ(lamp.GetAll<Transition>().size(), 2u);
  const glm::vec3 at = lamp.localPosition();
  // The reference a template gave by index is the second transition.
  EXPECT_EQ(level.Find("Manager")->Get<TransitionProbe>()->chosen.Get(), lamp.GetAll<Transition>()[1]);

  // Index 1 is the scaling transition alone, so the lamp must not move. The single number 2 scales
  // x and y and leaves z at 1.
  EXPECT_TRUE(StartTransitionAt(lamp, 1));
  Run(0.3);
  EXPECT_EQ(lamp.localPosition(), at);
  EXPECT_EQ(lamp.localScale(), glm::vec3(2, 2, 1));

  // Turns the lamp, whatever the variable's name says: 90 degrees about z in 0.2 s.
  TransitionStep fade;
  fade.kind = TransitionStepKind::Rotate;
  fade.to = {0, 0, 90};
  fade.duration = 0.2f;
  lamp.Add<Transition>().AddStep(fade);
  // Runs all three together, the two from the template and the one just added, so 0.3 s is enough
  // for each.
  StartTransitions(lamp);
  Run(0.3);
  EXPECT_NEAR(lamp.localPosition().x, 100, 1e-3);
  EXPECT_NEAR(lamp.localEulerAngles().z, 90, 1e-2);
  // The valid indices are now 0 to 2.
  EXPECT_FALSE(StartTransitionAt(lamp, 3));
}

TEST_F(TransitionTest, RestartedEveryFrameItGoesOnFromWhereItIsWithoutPilingUp) {
  Node& level = Build(kLevel);
  Node& lamp = *level.Find("Lamp");
  Transition& move = *lamp.GetAll<Transition>()[0];
  float last = lamp.localPosition().x;
  for (int i = 0; i < 40; ++i) {
    // Each start replaces the tween of the one before, so the count stays at 1. It also has to set
    // off from the lamp's present place: going back to the beginning each time, the lamp would
    // never get beyond its first frame's progress, let alone past 60.
    move.Start();
    Frame();
    EXPECT_EQ(Tweens(scene).runner().Count(), 1u);
    EXPECT_GE(lamp.localPosition().x, last);
    EXPECT_LE(lamp.localPosition().x, 100);
    last = lamp.localPosition().x;
  }
  EXPECT_GT(last, 60);
}

TEST_F(TransitionTest, ChangesToAStepCountFromTheNextStartAndEndEventsMayRestart) {
  Node& level = Build(kLevel);
  Node& lamp = *level.Find("Lamp");
  Transition& move = *lamp.GetAll<Transition>()[0];
  int ends = 0;
  // After the first end the target becomes 0, after the second 100 again, and the third end starts
  // nothing. Start is called from inside the event, so the transition must already count as ended
  // by then.
  move.finished.Add(lamp.LifeToken(), [&] {
    // Sent back and forth from its own end, as a level does with a running mouse.
    if (++ends < 3) {
      move.FindStep(TransitionStepKind::Move)->to.x = ends % 2 ? 0.0f : 100.0f;
      move.Start();
    }
  });
  move.Start();
  move.FindStep(TransitionStepKind::Move)->duration = 5;  // too late for the run under way
  // 0.2 s for the first run and 0.1 s of the 5 s way back, so the lamp has only just left 100.
  Run(0.3);
  // The first run took its 0.2 s to the end; the second has set off back, slowly.
  EXPECT_EQ(ends, 1);
  EXPECT_GT(lamp.localPosition().x, 90);
  EXPECT_LT(lamp.localPosition().x, 100);
  // The two remaining runs take 5 s each, 10 s together.
  Run(11);
  EXPECT_EQ(ends, 3);
  EXPECT_NEAR(lamp.localPosition().x, 100, 1e-3);
}

TEST_F(TransitionTest, NothingRunsOnceTheTransitionsNodeIsDestroyed) {
  Node& level = Build(kLevel);
  auto& manager = *level.Find("Manager")->Get<TransitionProbe>();
  StartTransitions(*level.Find("Piece"));
  // One frame puts the run under way, with the door's delay and the call still ahead when the
  // piece goes.
  Frame();
  level.Find("Piece")->Destroy();
  Run(1);
  EXPECT_EQ(manager.successes, 0);
  EXPECT_TRUE(level.Find("Door")->activeSelf());
}

TEST_F(TransitionTest, GraphicStepsWithNoNodeUseTheTransitionsOwnImage) {
  Node& level = Build(R"(
children:
  - Light:
      Image: {color: "#000000", fillMethod: Horizontal, fillAmount: 0}
      Transition: {steps: [{color: "#FF8000", time: 0.2}, {fill: 1, time: 0.2}, then, {fade: 0, time: 0.2}]}
)");
  Node& light = *level.Find("Light");
  StartTransitions(light);
  // Colour and fill take the first 0.2 s together and the fade the next 0.2 s, so at 0.3 s the
  // fade is about half done.
  Run(0.3);
  auto* image = light.Get<ui::Image>();
  EXPECT_EQ(image->fillAmount(), 1);
  // The fade, under way after the colour change, touches the alpha alone.
  EXPECT_EQ(image->color().WithAlpha(1), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_GT(image->color().a, 0);
  EXPECT_LT(image->color().a, 1);
  Run(0.2);
  EXPECT_EQ(image->color(), (Color{1, 128 / 255.0f, 0, 0}));
}

TEST_F(TransitionTest, ChainStepsFollowEachOtherUnlessJoined) {
  Node& a = root.AddChild("A");
  Node& b = root.AddChild("B");
  std::vector<std::string> calls;
  // The move and the joined scaling fill 0 to 0.2 s, the sound comes at 0.2, and the wait puts the
  // call at 0.3. The checks fall between these times, at 0.1, 0.25 and 0.35 s. The chain is a
  // temporary that is gone after this statement, so what it plays has to live on without it.
  Chain(root)
      .MoveLocal(a, {100, 0, 0}, 0.2f)
      .Join()
      .Scale(b, glm::vec3(2), 0.2f)
      .Sound("Whoosh")
      .Wait(0.1f)
      .Call([&] { calls.push_back("done"); })
      .Play();
  Run(0.1);
  EXPECT_GT(a.localPosition().x, 10);
  EXPECT_GT(b.localScale().x, 1.1f);  // together with the move
  EXPECT_TRUE(sounds.empty());
  Run(0.15);
  EXPECT_EQ(sounds, (std::vector<std::string>{"Whoosh"}));
  EXPECT_TRUE(calls.empty());
  Run(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  EXPECT_EQ(a.localPosition(), glm::vec3(100, 0, 0));
}

TEST_F(TransitionTest, BrokenStepsNameTheirPlaceAndTheNearestName) {
  struct Case {
    const char* steps;
    const char* expected;
  };
  // Each entry has one mistake: a misspelt key, node, ease or component, an option that the kind
  // of step does not take, two kinds in one step, or a rotation without a target. The text built
  // below does contain a node called Slot, so only the intended mistake can raise the error.
  const Case cases[] = {
      {"[{mvoe: Slot}]", "did you mean 'move'"},
      {"[{move: Slot, tiem: 1}]", "did you mean 'time'"},
      {"[{move: Slott, time: 1}]", "no node 'Slott'"},
      {"[{sound: Pop, ease: Linear}]", "a sound step has no 'ease'"},
      {"[{move: Slot, time: 1, ease: OutSin}]", "did you mean 'OutSine'"},
      {"[{scale: 2, move: Slot}]", "are two steps"},
      {"[{rotate: {time: 1}}]", "needs 'to' or 'by'"},
      {"[{disable: Dragable}]", "no component type 'Dragable'"},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string("children:\n  - Slot: {}\n  - Piece:\n      Transition: {steps: ") + c.steps + "}\n";
    const std::string error = ErrorOf(text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.steps << " gave: " << error;
    // The steps stand on the fourth line of the text: `children:`, Slot, Piece, then
    // `Transition:`.
    EXPECT_NE(error.find("level.yaml:4"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tessarel
