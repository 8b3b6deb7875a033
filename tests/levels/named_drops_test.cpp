// Drag levels that judge a drop by its objects' identity numbers or names: a drop that names something the level's
// data does not hold (no identity number, a part index that is not there) is ignored and changes nothing, and the
// rules that remain still win.
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using NamedDrops = LevelTemplateTest;

TEST_F(NamedDrops, MatchedNumbersSettleAndAnythingWithoutANumberIsIgnored) {
  auto& level = Open("drag-matched");
  // The box carries no identity number, the safe another one: neither drop counts, and the key stays free.
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Box")});
  level.NextStepWithInteraction(Objects{&Node("Box"), &Node("Lock")});
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Safe")});
  Wait(0.1);
  EXPECT_EQ(level.stepSize(), 0);
  EXPECT_NE(Node("Key").Get<ui::Draggable>(), nullptr);
  // Its own lock settles it and, after the finale's wait, wins.
  level.NextStepWithInteraction(Objects{&Node("Key"), &Node("Lock")});
  Wait(0.1);
  EXPECT_EQ(level.stepSize(), 1);
  EXPECT_EQ(Node("Key").Get<ui::Draggable>(), nullptr);
  EXPECT_EQ(Node("Key").Get<BoxCollider2D>(), nullptr);
  Wait(0.6);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

TEST_F(NamedDrops, MergingIgnoresPartsThatAreNoIndexAndCompletesTheCopy) {
  auto& level = Open("drag-merge");
  const auto shown = [this] {
    std::string parts;
    for (const char* part : {"Copy/A", "Copy/B", "Copy/C"}) parts += Node(part).Get<ui::Image>()->enabled() ? "1" : "0";
    return parts;
  };
  EXPECT_EQ(shown(), "000");
  // A name that is no number, or a number past the parts: nothing merges, nothing is destroyed, nothing counts.
  level.NextStepWithInteraction(Objects{&Node("Stray"), &Node("0")});
  level.NextStepWithInteraction(Objects{&Node("7"), &Node("1")});
  Wait(0.1);
  EXPECT_EQ(level.stepSize(), 0);
  EXPECT_FALSE(Node("Copy").activeSelf());
  // Parts 2 and 0 meet: the copy takes their place, showing those two.
  level.NextStepWithInteraction(Objects{&Node("2"), &Node("0")});
  Wait(0.1);
  EXPECT_EQ(level.stepSize(), 1);
  EXPECT_TRUE(Node("Copy").activeSelf());
  EXPECT_EQ(shown(), "101");
  EXPECT_EQ(host->scene().Find("Canvas/Level/0"), nullptr);
  // The copy meets a stray name: still ignored. It meets part 1: complete, and the closing step wins.
  level.NextStepWithInteraction(Objects{&Node("Copy"), &Node("Stray")});
  EXPECT_EQ(level.stepSize(), 1);
  level.NextStepWithInteraction(Objects{&Node("Copy"), &Node("1")});
  Wait(0.1);
  EXPECT_EQ(shown(), "111");
  EXPECT_EQ(level.stepSize(), 2);
  EXPECT_TRUE(reported.empty());
  Wait(1.1);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

// Question 36: a drop plays the target's child chosen by the piece's number, but only between numbers 0 and 1; the
// level is won when a drag ends with both pieces strictly right of the line.
TEST_F(NamedDrops, ReactionsNeedNumbersZeroOrOneAndTheWinNeedsBothPastTheLine) {
  auto& level = Open("drag-36");
  const auto seen = [this](const char* name) { return Node(std::string("Seen/") + name).activeSelf(); };
  const auto endDrag = [&](const char* piece) {
    const OperationInfo* op = level.RuntimeType()->FindOperation("MoveObjectToFirstPos");
    ASSERT_NE(op, nullptr);
    Binding{&level, op, {Argument{Ref<tessarel::Node>(&Node(piece))}}}.Invoke();
  };
  level.NextStepWithInteraction(Objects{&Node("IceCream"), &Node("Rock")});
  Wait(0.1);
  EXPECT_FALSE(seen("RockFirst") || seen("RockSecond")) << "a target numbered 5 reacts to nothing";
  level.NextStepWithInteraction(Objects{&Node("IceCream"), &Node("Shade")});
  Wait(0.1);
  EXPECT_TRUE(seen("IceCreamCool"));
  EXPECT_FALSE(seen("PenguinCool"));
  EXPECT_EQ(level.stepSize(), 0);

  // On the line is not past it; the drag touched a target, so nothing goes back.
  Node("Penguin").SetLocalPosition({100, 0, 0});
  Node("IceCream").SetLocalPosition({101, 0, 0});
  endDrag("IceCream");
  Wait(1.5);
  EXPECT_TRUE(seen("Happy"));
  EXPECT_FALSE(seen("IceCreamBack"));
  EXPECT_TRUE(reported.empty());
  // A drag that touched nothing sends its piece back; both past the line win 0.4 s + 0.8 s later.
  const OperationInfo* clear = level.RuntimeType()->FindOperation("MakeFalseCollisionBool");
  ASSERT_NE(clear, nullptr);
  Binding{&level, clear, {}}.Invoke();
  Node("Penguin").SetLocalPosition({101, 0, 0});
  endDrag("Penguin");
  Wait(0.05);
  EXPECT_TRUE(seen("PenguinBack"));
  Wait(1.05);
  EXPECT_TRUE(reported.empty());
  Wait(0.2);
  EXPECT_EQ(reported, std::vector<std::string>{"won"});
}

}  // namespace
}  // namespace tessarel::testing
