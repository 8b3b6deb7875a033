// The scratch-off cover, rubbed with a finger and with a sponge in the fixture's level.
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/render/image.h"
#include "levels/mechanics/scratch/erasable_image.h"

namespace tessarel::testing {
namespace {

class ScratchOff : public LevelTemplateTest {
 protected:
  ScratchOff() { Open("scratch-off"); }

  ErasableImage& Cover(const char* name) { return *Node(name).Get<ErasableImage>(); }
  /// The alpha of the cover's texel under a screen point.
  int AlphaAt(const char* name, glm::vec2 point) {
    ErasableImage& cover = Cover(name);
    const Bounds2D b = Node(name).Get<BoxCollider2D>()->bounds();
    const int w = cover.m_Texture->width;
    const int h = cover.m_Texture->height;
    const int x = int((point.x - b.min.x) * float(w) / b.Size().x);
    const int y = int((point.y - b.min.y) * float(h) / b.Size().y);
    return cover.m_Texture->Row(h - 1 - y)[x * 4 + 3];
  }
  void Finger(FingerPhase phase, glm::vec2 at) {
    host->scene().System<InputSystem>().Feed(FingerEvent{phase, 1, at});
    Wait(1 / drive::Runner::kFrameRate);
  }
  bool Marked(const char* name) { return Node(name).localScale().x > 0.5f; }
};

// The finger cover spans x 70..470 and y 760..1160 on screen; the sponge cover x 610..1010.

TEST_F(ScratchOff, AQuickSwipeBetweenTwoFramesClearsTheWholeBandBetween) {
  ASSERT_TRUE(Cover("Finger").m_Texture);
  EXPECT_EQ(AlphaAt("Finger", {270, 960}), 255);
  Finger(FingerPhase::Down, {100, 960});
  Finger(FingerPhase::Move, {440, 960});  // in one frame, across the whole cover
  Finger(FingerPhase::Up, {440, 960});
  for (float x : {110.0f, 200.0f, 270.0f, 350.0f, 430.0f}) EXPECT_EQ(AlphaAt("Finger", {x, 960}), 0) << x;
  EXPECT_EQ(AlphaAt("Finger", {270, 1100}), 255);
  EXPECT_GT(Cover("Finger").ClearedPercent(), 5);
  EXPECT_FALSE(Marked("FingerDone"));
}

TEST_F(ScratchOff, TheRubbedBandIsMeasuredFromThePathItselfNotFromRoundedPoints) {
  ErasableImage& cover = Cover("Finger");
  ASSERT_TRUE(cover.m_Texture);
  const auto& collider = *Node("Finger").Get<BoxCollider2D>();
  const Bounds2D b = collider.bounds();
  const auto texel = [&](float x, float y) {
    return glm::vec2(b.min.x + x * b.Size().x / float(cover.m_Texture->width),
                     b.min.y + y * b.Size().y / float(cover.m_Texture->height));
  };
  const auto cleared = [&](int x, int y) {
    return bool(cover.m_ClearColors[std::size_t(x) + std::size_t(y) * std::size_t(cover.m_Texture->width)]);
  };
  // One step from texel (10, 10) to (20, 13) with a radius of 2 texels.
  cover.eraseSize = 2;
  cover.drawing = true;
  cover.lastPos = {10, 10};
  cover.UpdateTexture(texel(20.5f, 13.5f), collider);
  EXPECT_TRUE(cleared(12, 11));
  EXPECT_TRUE(cleared(21, 14));
  // Just over 2 texels from the path, though under 2 from the texels its nearest points round down to.
  EXPECT_FALSE(cleared(13, 13));
  EXPECT_FALSE(cleared(17, 10));
}

TEST_F(ScratchOff, PassingTheThresholdStartsTheMarkOnceAndThenRubsNoMore) {
  Play("drag 80,780 460,780 460,840 80,840 80,900 460,900 460,960 80,960 80,1020 460,1020\n");
  EXPECT_TRUE(Cover("Finger").eraseDone);
  EXPECT_TRUE(Marked("FingerDone"));
  const float cleared = Cover("Finger").ClearedPercent();
  EXPECT_GT(cleared, 50);
  EXPECT_EQ(AlphaAt("Finger", {270, 1120}), 255);
  Play("drag 80,1120 460,1120\n");
  EXPECT_FLOAT_EQ(Cover("Finger").ClearedPercent(), cleared);
  EXPECT_FALSE(Marked("SpongeDone"));
}

TEST_F(ScratchOff, ACoverWithAnEraserTakesOnlyTheEraserAndTheOtherIgnoresIt) {
  // A bare finger over the sponge cover clears nothing.
  Play("drag 620,960 1000,960\n");
  EXPECT_EQ(Cover("Sponge").ClearedPercent(), 0);
  // The sponge dragged across it rubs where the finger holding it goes.
  Play("drag Eraser 820,960 1000,960 620,960\n");
  EXPECT_EQ(AlphaAt("Sponge", {900, 960}), 0);
  EXPECT_GT(Cover("Sponge").ClearedPercent(), 5);
  // The sponge means nothing to the finger cover: no contact is taken without an eraser named.
  EXPECT_FALSE(Cover("Finger").eraserOnObject);
}

TEST_F(ScratchOff, ASpongeTouchingTwoCoversRubsOnlyTheOneUnderTheFinger) {
  // Brought round the side, then held just inside the lower edge of the sponge cover: the sponge also overlaps the
  // cover below, but the finger is never over that one.
  Play("drag Eraser 1050,400 1050,790 920,790 700,790\n");
  EXPECT_GT(Cover("Sponge").ClearedPercent(), 0);
  EXPECT_EQ(Cover("Below").ClearedPercent(), 0);
}

}  // namespace
}  // namespace tessarel::testing
