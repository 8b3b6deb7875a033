// The riddle series' contact pieces, brushes and scales, played with a finger in the fixtures' levels.
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/mechanics/series/riddle1077_script.h"

namespace tessarel::testing {
namespace {

class RiddleSeries : public LevelTemplateTest {
 protected:
  /// How many answers the pieces' transitions have counted.
  int Count() { return level->stepSize(); }
  bool Draggable(const char* path) { return Node(path).Get<ui::Draggable>()->enabled(); }
  bool Touchable(const char* path) { return Node(path).Get<ui::Image>()->raycastTarget; }

  BaseCellManager* level = nullptr;
};

TEST_F(RiddleSeries, APieceSettlesOnlyOnItsOwnPlaceAndOnlyOnce) {
  level = &Open("series-pieces");
  Play("drag Piece Stone\nwait 0.3\n");
  EXPECT_EQ(Count(), 0) << "another collider is no place";
  EXPECT_TRUE(Draggable("Piece"));

  Play("drag Piece Slot\nwait 0.3\n");
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(Node("Slot").activeSelf());
  EXPECT_FALSE(Draggable("Piece"));
  EXPECT_FALSE(Touchable("Piece"));

  // The place comes back and touches the piece again: it is solved already.
  Node("Slot").SetActive(true);
  Wait(0.2);
  EXPECT_EQ(Count(), 1);
}

TEST_F(RiddleSeries, ObjectsOnTheirSpotsAnswerWhenTheyLeaveWithWhatEachKeeps) {
  level = &Open("series-pieces");
  Wait(0.2);
  EXPECT_EQ(Count(), 0) << "standing on the spot from the start is no answer";

  Play("drag Lid Far\nwait 0.2\n");
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(Node("LidSpot").activeSelf());
  EXPECT_FALSE(Draggable("Lid"));

  Play("drag Cover Far\nwait 0.2\n");
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(Node("CoverSpot").activeSelf());
  EXPECT_TRUE(Draggable("Cover"));
  EXPECT_TRUE(Touchable("Cover"));
  Play("drag Cover CoverSpot\nwait 0.2\ndrag Cover Far\nwait 0.2\n");
  EXPECT_EQ(Count(), 2) << "back on its spot and off again: once is all";

  Play("drag Shy Far\nwait 0.2\n");
  EXPECT_EQ(Count(), 3);
  EXPECT_TRUE(Node("ShySpot").activeSelf());
  EXPECT_TRUE(Draggable("Shy"));
  EXPECT_FALSE(Touchable("Shy"));
}

TEST_F(RiddleSeries, TheBlanketAnswersEveryLiftAndTheDoorEveryKnock) {
  level = &Open("series-pieces");
  // Lifted and let go, the blanket glides back onto its spot; arriving there is no answer.
  Play("drag Blanket Far\nwait 0.5\n");
  EXPECT_EQ(Count(), 1);
  Play("drag Blanket Far\nwait 0.5\ndrag Blanket Far\nwait 0.5\n");
  EXPECT_EQ(Count(), 3);

  Play("drag Knocker Door\nwait 0.5\ndrag Knocker Door\nwait 0.5\n");
  EXPECT_EQ(Count(), 5);
}

class Brushes : public LevelTemplateTest {
 protected:
  Brushes() { Open("series-brushes"); }
  Color Of(const char* fruit) { return Node(fruit).Get<ui::Image>()->color(); }
  bool Shows(const char* look) { return Node(std::string("Brush/") + look).activeSelf(); }
  /// Dips or paints with the brush, lifting it high between strokes so it touches nothing on the way.
  void Touch(const char* what) { Play(std::string("drag Brush Away ") + what + "\nwait 0.1\n"); }
  bool Finished() { return Node("Done").localScale().x > 0; }
};

TEST_F(Brushes, BlueAndYellowMakeGreenButAGreenBrushTakesTheNewPaint) {
  struct Dip {
    const char* pot;
    const char* shows;
  };
  // From blue: blue stays blue, yellow makes green; from green: yellow gives yellow, blue gives blue; from yellow:
  // blue makes green; a jar of water changes nothing.
  const Dip dips[] = {{"TargetBlue", "Blue"}, {"TargetYellow", "Green"}, {"TargetYellow", "Yellow"},
                      {"Jar", "Yellow"},      {"TargetBlue", "Green"},   {"TargetBlue", "Blue"}};
  for (const auto& dip : dips) {
    Touch(dip.pot);
    EXPECT_TRUE(Shows(dip.shows)) << dip.pot << " should leave " << dip.shows;
    for (const char* look : {"Blue", "Yellow", "Green"}) {
      if (std::string(look) != dip.shows) {
        EXPECT_FALSE(Shows(look)) << look;
      }
    }
  }
}

TEST_F(Brushes, TheFruitsTakeTheBrushColourAndThePageIsDoneOnlyWhenAllThreeAreRight) {
  Touch("Grape");  // blue
  EXPECT_EQ(Of("Grape"), (Color{0, 108.0f / 255, 183.0f / 255, 1}));
  Touch("TargetYellow");
  Touch("Banana");  // green: wrong for the banana
  Touch("WaterMelon");
  EXPECT_EQ(Of("WaterMelon"), (Color{116.0f / 255, 165.0f / 255, 19.0f / 255, 1}));
  Wait(0.2);
  EXPECT_FALSE(Finished()) << "two of three";
  Touch("TargetYellow");
  Touch("Banana");
  Wait(0.2);
  EXPECT_TRUE(Finished());
}

class Scales : public LevelTemplateTest {
 protected:
  Scales() { Open("series-scales"); }
  std::string Reading(const char* pan) { return Node(std::string(pan) + "/Reading").Get<ui::Label>()->text(); }
  bool OnScales(const char* boy) { return Node(boy).Get<Riddle1077Script>()->isOnScales; }
};

TEST_F(Scales, APanShowsTheWeightOfEachBoyWhoReachesIt) {
  Play("drag Boy-1 ScalesPosition-1\nwait 0.3\n");
  EXPECT_TRUE(OnScales("Boy-1"));
  EXPECT_EQ(Node("Boy-1").Get<Riddle1077Script>()->GetActiveScales(), &Node("ScalesPosition-1"));
  EXPECT_EQ(Reading("ScalesPosition-1"), "30");
  Play("drag Boy-3 ScalesPosition-2\nwait 0.3\n");
  EXPECT_EQ(Reading("ScalesPosition-2"), "50");
  EXPECT_EQ(Reading("ScalesPosition-1"), "30");
}

TEST_F(Scales, ABoyDroppedOnABoyOnTheScalesSendsHimBackUnlessHeStandsOnATriggerHimself) {
  Play("drag Boy-1 ScalesPosition-1\nwait 0.3\n");
  Play("drag Boy-3 High OnBoyOne\nwait 0.3\n");
  EXPECT_TRUE(OnScales("Boy-1")) << "a boy on a trigger collider sends nobody back";
  EXPECT_EQ(Reading("ScalesPosition-1"), "30");

  Play("drag Boy-2 High OnBoyOne\nwait 0.3\n");
  EXPECT_FALSE(OnScales("Boy-1"));
  EXPECT_FALSE(OnScales("Boy-2")) << "he touched the boy, not the pan";
  EXPECT_EQ(Reading("ScalesPosition-1"), "0");
}

}  // namespace
}  // namespace tessarel::testing
