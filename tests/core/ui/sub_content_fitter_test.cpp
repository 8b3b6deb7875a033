/*
 * Checks a component that records a rectangle's size and position as ratios to its parent's edges
 * and later reapplies them to the parent's current size. The tests follow the same order: record
 * at 1000 x 600, resize the parent, refresh, compare. Recording must come before the resize, since
 * the ratios describe the layout at that moment.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/ui/sub_content_fitter.h"

namespace tessarel {
namespace {

class FitterTest : public testing::CoreTest {
 protected:
  FitterTest() {
    map.MakeRect();
    map.SetSize({1000, 600});  // pivot in the centre: edges at -500 and -300
    button.MakeRect();
    button.SetSizeDelta({200, 100});
    button.SetAnchoredPosition({50, 30});
  }

  Node& map = scene.CreateRoot("Map");
  Node& button = map.AddChild("Button");
};

TEST_F(FitterTest, RecordsAgainstTheParentsLeftAndBottomEdges) {
  auto& fitter = button.Add<SubContentFitter>();
  fitter.SetSizeToThis();
  // The edges lie at negative coordinates, so the ratios are negative too: -0.4 here. Multiplied
  // by another negative edge they give a positive size again.
  EXPECT_FLOAT_EQ(fitter.widthRatioToParent, 200.0f / -500);
  EXPECT_FLOAT_EQ(fitter.heightRatioToParent, 100.0f / -300);
  // The x position is divided by the bottom edge, -300, and not by the left one.
  EXPECT_FLOAT_EQ(fitter.unitAnchoredPosition.x, 50.0f / -300);
  EXPECT_FLOAT_EQ(fitter.baseSizeDeltaRatio.y, 1.0f / 100);
}

TEST_F(FitterTest, FollowsAParentThatDoublesAndRefreshesNestedFitters) {
  Node& label = button.AddChild("Label");
  label.MakeRect();
  label.SetSizeDelta({100, 40});
  auto& fitter = button.Add<SubContentFitter>();
  auto& inner = label.Add<SubContentFitter>();
  fitter.SetSizeToThis();
  inner.SetSizeToThis();

  map.SetSize({2000, 1200});
  // The edges are now at -1000 and -600, so the width is -0.4 * -1000 = 400. Only the outer fitter
  // is refreshed; the label's new size has to come through it, measured against the button's new
  // size.
  fitter.Refresh();
  EXPECT_EQ(button.sizeDelta(), glm::vec2(400, 200));
  EXPECT_EQ(button.anchoredPosition(), glm::vec2(100, 60));
  EXPECT_FLOAT_EQ(fitter.Ratio, 2);
  EXPECT_EQ(label.sizeDelta(), glm::vec2(200, 80));
  EXPECT_FLOAT_EQ(inner.Ratio, 2);
}

TEST_F(FitterTest, WithScaleTheScaleFollowsTheParent) {
  auto& fitter = button.Add<SubContentFitter>();
  fitter.useScale = true;
  fitter.SetSizeToThis();
  map.SetSize({1500, 900});
  fitter.Refresh();
  EXPECT_NEAR(button.localScale().x, 1.5f, 1e-5);
  EXPECT_NEAR(button.localScale().y, 1.5f, 1e-5);
  // The z scale does not stay at its default of 1 in this mode.
  EXPECT_EQ(button.localScale().z, 0);
  EXPECT_EQ(button.sizeDelta(), glm::vec2(200, 100));
  EXPECT_NEAR(fitter.Ratio, 1.5f, 1e-5);
}

TEST_F(FitterTest, ATemplateCanRecordTheLayoutItGives) {
  auto detached = Node::CreateDetached(scene, "Card");
  detached->MakeRect();
  detached->SetSize({1000, 600});
  Node& character = detached->AddChild("Character");
  character.MakeRect();
  character.SetSizeDelta({300, 150});
  auto& fitter = character.Add<SubContentFitter>();
  // SetSizeToThis is not called in this test; with this flag the fitter records by itself, against
  // the card's 1000 x 600, so halving the card halves the character.
  fitter.recordLayout = true;
  Node& card = map.Adopt(std::move(detached));

  card.SetSize({500, 300});
  fitter.Refresh();
  EXPECT_EQ(character.sizeDelta(), glm::vec2(150, 75));
}

TEST_F(FitterTest, RefusesWithoutRectanglesOrEdgesAndChangesNothing) {
  Node& plain = map.AddChild("Plain");
  auto& loose = plain.Add<SubContentFitter>();
  // A marker value that a refused recording must leave as it is.
  loose.widthRatioToParent = 1;
  loose.SetSizeToThis();
  loose.Refresh();
  EXPECT_EQ(loose.widthRatioToParent, 1);
  EXPECT_EQ(plain.localScale(), glm::vec3(1));
  // One line for each of the two refused calls.
  EXPECT_EQ(LinesWith("must both be UI rectangles").size(), 2u);

  // A pivot in the corner puts the left and bottom edges at 0, which cannot serve as divisors, so
  // the recorded fields keep their initial zeros.
  map.SetPivot({0, 0});
  auto& fitter = button.Add<SubContentFitter>();
  fitter.SetSizeToThis();
  EXPECT_EQ(fitter.widthRatioToParent, 0);
  EXPECT_EQ(fitter.baseSizeDeltaRatio, glm::vec2(0));
  EXPECT_EQ(LinesWith("left or bottom edge").size(), 1u);
}

}  // namespace
}  // namespace tessarel
