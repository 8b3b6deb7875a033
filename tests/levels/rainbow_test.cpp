// Story chapter 5 as a whole level (rainbow.yaml): the world's own start puts the key holders back where the level
// template placed them, whichever of the two start hooks runs first, and a reset brings them back there.
#include "app/templates/level_template_fixture.h"
#include "levels/mechanics/liquid/rainbow_level.h"

namespace tessarel::testing {
namespace {

class RainbowLevel : public LevelTemplateTest {};

TEST_F(RainbowLevel, KeyHoldersStartAndResetWhereTheTemplatePutThem) {
  auto& level = Open<liquid::QzLevel5CellManager>("rainbow");
  auto& mirror = *level.mirrorController.Get();
  auto holder = [&](std::size_t i) { return glm::vec2(mirror.ReflectionObjects[i]->localPosition()); };
  EXPECT_EQ(holder(0), glm::vec2(100, 50)) << "not moved to positions that were never recorded";
  EXPECT_EQ(holder(1), glm::vec2(-200, -30));
  ASSERT_EQ(level.keyHolderStartPositions.size(), 2u);

  mirror.ReflectionObjects[0]->SetLocalPosition({-300, 300, 0});
  level.Reset();
  Wait(0.05);
  EXPECT_EQ(holder(0), glm::vec2(100, 50));
  tessarel::Node* key = level.worldController->node().Find("Key0");
  ASSERT_NE(key, nullptr);
  EXPECT_NEAR(key->localPosition().x, 2, 1e-3) << "the world counterpart follows its holder back";
  EXPECT_NEAR(key->localPosition().y, 1, 1e-3);
}

}  // namespace
}  // namespace tessarel::testing
