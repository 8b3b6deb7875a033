// The drag-and-drop family on its test stage (tests/fixtures/level-templates/drag-*.yaml): what a drop does, how the
// count moves, how each kind of ending reports, and that nothing of a level that was left reports later.
#include "app/input/collision_listeners.h"
#include "app/templates/level_rules.h"
#include "app/templates/level_template_fixture.h"
#include "device/audio/audio_manager.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using DragLevels = LevelTemplateTest;

bool Playing(tessarel::Node& node) { return node.Get<Transition>() && node.Get<Transition>()->IsPlaying(); }
bool Still(tessarel::Node& node) {
  return !node.Get<Rigidbody2D>() && !node.Get<BoxCollider2D>() && !node.Get<ui::Draggable>();
}

/// Calls a template-bound operation by name, as a transition step or a button would.
void CallOperation(BaseCellManager& level, const char* operation) {
  const OperationInfo* op = level.RuntimeType()->FindOperation(operation);
  ASSERT_NE(op, nullptr) << operation;
  Binding{&level, op, {}}.Invoke();
}

TEST_F(DragLevels, TheModelSeatsEachPieceOnItsTargetAndWinsOneSecondAfterTheLast) {
  auto& level = Open("drag-9");
  level.NextStepWithInteraction(Objects{&Node("Coin"), &Node("Box")});
  Wait(0.1);
  // Seated for good: on the target's origin, moving with it, and nothing left to drag or touch with.
  tessarel::Node& coin = Node("Box/Coin");
  EXPECT_EQ(coin.localPosition(), glm::vec3(0));
  EXPECT_FALSE(coin.Get<Rigidbody2D>() || coin.Get<Collider2D>() || coin.Get<ui::Draggable>() ||
               coin.Get<CollisionEnterListener>());
  EXPECT_TRUE(Node("Door").Get<AudioSourceComponent>()->IsPlaying());
  EXPECT_EQ(level.stepSize(), 1);
  // A report without its pair still counts (and sounds); the last drop schedules the win, even with the game paused.
  level.NextStepWithInteraction(Objects{&Node("Key")});
  EXPECT_EQ(level.stepSize(), 2);
  EXPECT_EQ(Node("Key").parent()->name(), "Level");
  Clock().timeScale = 0;
  Wait(0.9);
  EXPECT_TRUE(reported.empty());
  // Drops while the win is due change nothing.
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  Wait(0.2);
  Clock().timeScale = 1;
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
  EXPECT_EQ(Node("Key").parent()->name(), "Level");
  Wait(2);
  EXPECT_EQ(reported.size(), 1u);
}

struct Ending {
  const char* fixture;
  /// Drops made, each a pair (the key on the lock, then the coin in the box), before the ending is under way.
  int drops;
  /// Seconds from the last drop to the win.
  double seconds;
};

class DragEndings : public LevelTemplateTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DragEndings, WinOnTimeAndNeverOnceTheLevelIsGone) {
  const Ending ending = GetParam();
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "left" : "stayed");
    auto& level = Open(ending.fixture);
    reported.clear();
    for (int i = 0; i < ending.drops; ++i)
      level.NextStepWithInteraction(i % 2 ? Objects{&Node("Coin"), &Node("Box")}
                                          : Objects{&Node("Key"), &Node("Lock")});
    Wait(ending.seconds - 0.1);
    EXPECT_TRUE(reported.empty());
    // Skip or Home removes the instance while its ending still waits.
    if (leave) Node("").Destroy();
    Wait(0.3);
    EXPECT_EQ(reported, leave ? std::vector<std::string>{} : std::vector<std::string>{"won"});
  }
}

INSTANTIATE_TEST_SUITE_P(Family, DragEndings,
                         ::testing::Values(Ending{"drag-9", 2, 1}, Ending{"drag-283", 2, 1}, Ending{"drag-290", 2, 1},
                                           Ending{"drag-293", 2, 1}, Ending{"drag-836", 1, 2}),
                         [](const auto& info) { return std::string(info.param.fixture).substr(5); });

TEST_F(DragLevels, EachMemberDoesItsOwnThingToADrop) {
  // 283: the piece is stilled and the target's first child plays.
  Open("drag-283").NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  Wait(0.05);
  EXPECT_TRUE(Still(Node("Key")));
  EXPECT_TRUE(Playing(Node("Lock/Bolt")));
  EXPECT_FALSE(Playing(Node("Key")));
  // 290: the piece plays its own set; the last drop also plays the finale. NextStep only counts.
  auto& l290 = Open("drag-290");
  l290.NextStep();
  l290.NextStep();
  l290.NextStep();
  EXPECT_EQ(l290.stepSize(), 2);
  Wait(2);
  EXPECT_TRUE(reported.empty());
  auto& again = Open("drag-290");
  again.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_TRUE(Playing(Node("Key")));
  EXPECT_FALSE(Playing(Node("Door")));
  again.NextStepWithInteraction(Objects{&Node("Coin")});
  EXPECT_TRUE(Playing(Node("Door")));
  // 836: the count never moves, and every drop closes: `final` plays 1 s later.
  reported.clear();
  auto& l836 = Open("drag-836");
  l836.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_EQ(l836.stepSize(), 0);
  EXPECT_TRUE(Playing(Node("Key")));
  Wait(1.1);
  EXPECT_TRUE(Playing(Node("Door")));
  // 821: the TARGET is stilled, every light-off set plays, and the lamp's operation puts the player back.
  auto& l821 = Open("drag-821");
  Node("Coin").SetWorldPosition({10, 20, 0});
  l821.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  Wait(0.05);
  EXPECT_TRUE(Still(Node("Lock")));
  EXPECT_FALSE(Still(Node("Key")));
  EXPECT_TRUE(Playing(Node("Door")) && Playing(Node("Lock/Bolt")));
  CallOperation(l821, "OpenBigLamp");
  EXPECT_NE(Node("Coin").WorldPosition(), glm::vec3(10, 20, 0));
}

TEST_F(DragLevels, BoundEndingsWaitForTheirCount) {
  // 266: the mixer runs only once every piece is in; each drop stills its piece and plays it.
  auto& l266 = Open("drag-266");
  CallOperation(l266, "RunMixer");
  EXPECT_FALSE(Playing(Node("Door")));
  l266.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_TRUE(Playing(Node("Key")));
  CallOperation(l266, "RunMixer");
  EXPECT_FALSE(Playing(Node("Door")));
  l266.NextStepWithInteraction(Objects{&Node("Coin"), &Node("Box")});
  CallOperation(l266, "RunMixer");
  EXPECT_TRUE(Playing(Node("Door")));
  EXPECT_TRUE(reported.empty());
  CallOperation(l266, "Success");
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
  // 554: only a drop that carries its pair counts; it plays the piece's first child.
  auto& l554 = Open("drag-554");
  l554.NextStepWithInteraction(Objects{&Node("Coin")});
  EXPECT_EQ(l554.stepSize(), 0);
  l554.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_EQ(l554.stepSize(), 1);
  EXPECT_TRUE(Playing(Node("Key/Shine")));
  EXPECT_FALSE(Playing(Node("Key")));
  // 2: any drop counts, the piece is left as it is, and the flower plays only while the count is exactly 1.
  auto& l2 = Open("drag-2");
  l2.NextStepWithInteraction(Objects{&Node("Coin")});
  EXPECT_TRUE(Node("Door").Get<AudioSourceComponent>()->IsPlaying());
  EXPECT_TRUE(Playing(Node("Lock/Bolt")));
  Node("Lock/Bolt").Get<Transition>()->Stop();
  l2.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_EQ(l2.stepSize(), 2);
  EXPECT_FALSE(Playing(Node("Lock/Bolt")));
  Wait(0.05);
  EXPECT_FALSE(Still(Node("Key")));
}

TEST_F(DragLevels, Level293CountsDropsAndTheDoorButNotTheKeyPastFull) {
  auto& level = Open("drag-293");
  // A report without its pair does not count here.
  level.NextStepWithInteraction(Objects{&Node("Key")});
  EXPECT_EQ(level.stepSize(), 0);
  // NextStep plays the key and counts while short; the door counts past any limit and closes when it lands on full.
  level.NextStep();
  EXPECT_TRUE(Playing(Node("Key")));
  EXPECT_EQ(level.stepSize(), 1);
  CallOperation(level, "OpenDoor");
  EXPECT_TRUE(Playing(Node("Door")));
  Wait(1.1);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

TEST_F(DragLevels, Level453EndsThroughThePiecesOwnNextStep) {
  auto& level = Open("drag-453");
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  // The drop sounds and plays the piece's set, but stills nothing and counts nothing.
  EXPECT_TRUE(Node("Door").Get<AudioSourceComponent>()->IsPlaying());
  EXPECT_TRUE(Playing(Node("Key")));
  EXPECT_EQ(level.stepSize(), 0);
  Wait(0.05);
  EXPECT_FALSE(Still(Node("Key")));
  Wait(5);
  EXPECT_TRUE(reported.empty());
  // The base's NextStep reports the win when the count is full.
  level.NextStep();
  EXPECT_TRUE(level.IsCountFull());
  // A drop once the count is full is not a counted drop: no sound, no transitions.
  Node("Door").Get<AudioSourceComponent>()->Stop();
  Node("Key").Get<Transition>()->Stop();
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_FALSE(Node("Door").Get<AudioSourceComponent>()->IsPlaying());
  EXPECT_FALSE(Playing(Node("Key")));
}

TEST_F(DragLevels, Level102PlaysItsFinaleTheFrameTheThirdDropLands) {
  auto& level = Open("drag-102");
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  level.NextStepWithInteraction(Objects{&Node("Coin"), &Node("Box")});
  Wait(0.1);
  EXPECT_FALSE(Playing(Node("Door")));
  level.NextStepWithInteraction(Objects{&Node("Key")});
  Wait(0.05);
  EXPECT_TRUE(Playing(Node("Door")));
  // Once: later frames at the same count do not start it again.
  Node("Door").Get<Transition>()->Stop();
  Wait(0.1);
  EXPECT_FALSE(Playing(Node("Door")));
}

TEST_F(DragLevels, Level828OpensTheBalconyTheFrameTheSecondDropLands) {
  auto& level = Open("drag-828");
  // Off from the start, until two drops have been made.
  auto* balcony = Node("Box").Get<BoxCollider2D>();
  EXPECT_FALSE(balcony->enabled());
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  Wait(0.1);
  EXPECT_FALSE(balcony->enabled());
  level.NextStepWithInteraction(Objects{&Node("Coin")});
  Wait(0.05);
  EXPECT_TRUE(balcony->enabled());
}

// The music block of 292 goes with the level however it goes (one host a test: the audio manager lives once).
class SilentLevel : public LevelTemplateTest {
 protected:
  AudioManager& OpenSilentLevel() {
    Open("drag-292");
    auto* audio = AudioManager::Instance();
    EXPECT_NE(audio, nullptr);
    Wait(0.1);
    EXPECT_TRUE(audio->IsMusicBlocked());
    return *audio;
  }
};

TEST_F(SilentLevel, Level292LetsTheMusicGoWhenWon) {
  AudioManager& audio = OpenSilentLevel();
  Node("").Get<BaseCellManager>()->NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  EXPECT_FALSE(audio.IsMusicBlocked());
}

TEST_F(SilentLevel, Level292LetsTheMusicGoWhenLeft) {
  AudioManager& audio = OpenSilentLevel();
  Node("").Destroy();
  Wait(0.1);
  EXPECT_FALSE(audio.IsMusicBlocked());
}

}  // namespace
}  // namespace tessarel::testing
