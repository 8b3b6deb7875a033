/*
 * Builds small liquid scenes from inline text, advances them by fixed steps and checks what
 * fillers, surfaces, hardening drops, mesh outlines and basins are left with. A fixture writes a
 * drop template to a folder of its own and makes it the template library, so that fillers find
 * their prefab there. The basin tests skip physics contacts: they hand colliders straight to the
 * basins and count the success and failure delegates. Since waits are given in steps, the step
 * counts are chosen to fall just short of or just past a delay, and changing the step length would
 * upset them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/level_piece_fixture.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "levels/mechanics/liquid/liquid_particles.h"
#include "levels/mechanics/liquid/liquid_surface.h"
#include "levels/mechanics/liquid/liquid_world_levels.h"
#include "levels/mechanics/liquid/mesh_collider_utils.h"
#include "levels/mechanics/liquid/rainbow_level.h"

namespace tessarel {
namespace {

using liquid::LiquidController;
using liquid::LiquidFiller;

// A canvas level with a drop template of its own: a 12-pixel water circle with a body.
class LiquidTest : public LevelPieceTest {
 protected:
  // The template must be on disk before an area is built, because the areas name `drop` as their
  // prefab and look it up in the library set here.
  LiquidTest() {
    std::filesystem::create_directories(root);
    std::ofstream(root / "drop.yaml") << "size: 12\nlayer: 11\nRigidbody2D: {gravityScale: 0}\nCircleCollider2D: {}\n"
                                         "LiquidController: {}\n";
    TemplateLibrary::SetInstance(&drops);
  }
  ~LiquidTest() override { std::filesystem::remove_all(root); }

  // The area is 300 units square about its own centre, so its edges lie at -150 and 150. `fill`
  // goes into the text as it is and must be a name the FillType field knows.
  LiquidFiller& Area(const std::string& fill, int count) {
    Node& area = Build("{name: Area, size: [300, 300], LiquidFiller: {liquidPrefab: drop, particleCount: " +
                       std::to_string(count) + ", FillType: " + fill + "}}");
    return *area.Get<LiquidFiller>();
  }

  // Children already marked for destruction are left out. Comparing this with the size of
  // `liquidParticles` shows whether a reset left old drops behind that the list no longer holds.
  int Alive(const LiquidFiller& filler) const {
    int alive = 0;
    filler.node().ForEachChild([&](const Node& child) { alive += child.IsDestroying() ? 0 : 1; });
    return alive;
  }

  // The random seed and the object's address go into the name to keep fixtures that exist at the
  // same time from sharing, and deleting, one folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("liquid-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  // Declared after `root` on purpose: members are initialised in the order of declaration, and
  // this one is built from it.
  TemplateLibrary drops{root};
};

TEST_F(LiquidTest, AllAtOnceFinishesItsLastRowAndAResetMakesThemAfresh) {
  LiquidFiller& filler = Area("AllAtOnce", 40);
  Step();
  // The spacing is 300 / sqrt(40), about 47.4, so seven drops fit in a row, the last at about
  // 284.6 from the left edge. Five rows would give 35, so a sixth is needed, and it is filled up
  // to 42.
  ASSERT_EQ(filler.liquidParticles.size(), 42u) << "six rows of seven: the last row is completed";
  // The first row lies on the area's bottom edge, from its left edge, w / sqrt(40) apart.
  EXPECT_NEAR(filler.liquidParticles[0]->localPosition().x, -150, 1e-3);
  EXPECT_NEAR(filler.liquidParticles[0]->localPosition().y, -150, 1e-3);
  EXPECT_NEAR(filler.liquidParticles[1]->localPosition().x, -150 + 300 / std::sqrt(40.0f), 1e-3);

  Node* first = filler.liquidParticles[0].Get();
  filler.ResetParticles();
  Step();
  EXPECT_EQ(filler.liquidParticles.size(), 42u);
  EXPECT_EQ(Alive(filler), 42) << "the old particles are gone in the same frame";
  // Only the addresses are compared; the old node is gone by now and must not be dereferenced.
  EXPECT_NE(filler.liquidParticles[0].Get(), first);
}

TEST_F(LiquidTest, AnAreaWithoutWidthFillsNothingAndAFlatOneFillsItsRowsOnOneLine) {
  const struct {
    const char* size;
    // The number of particles expected, which may exceed the 40 asked for because a begun row is
    // completed.
    std::size_t made;
  } cases[] = {{"[0, 300]", 0}, {"[-300, 300]", 0}, {"[300, 0]", 42}};
  for (const auto& c : cases) {
    Node& area = Build(std::string("{name: Area, size: ") + c.size +
                       ", LiquidFiller: {liquidPrefab: drop, particleCount: 40, FillType: AllAtOnce}}");
    Step();
    const auto& particles = area.Get<LiquidFiller>()->liquidParticles;
    EXPECT_EQ(particles.size(), c.made) << c.size;
    // With no height every row falls on the centre line, y = 0. For the two areas without width
    // the list is empty and this loop checks nothing.
    for (const auto& particle : particles) EXPECT_FLOAT_EQ(particle->localPosition().y, 0) << c.size;
    area.Destroy();
    Step();
  }
}

TEST_F(LiquidTest, AFaucetPoursBurstsOfTwoOrThreeAndAResetLeavesOneFlow) {
  // Burst sizes are random; a fixed seed makes the run repeatable, though the checks accept either
  // size.
  GlobalRandom().Seed(7);
  LiquidFiller& filler = Area("Faucet", 5);
  Step();
  const std::size_t firstBurst = filler.liquidParticles.size();
  EXPECT_THAT(firstBurst, ::testing::AnyOf(2u, 3u));
  Step(5);
  EXPECT_EQ(filler.liquidParticles.size(), firstBurst) << "the next burst waits 0.3 s";
  Step(60);
  // Bursts of 3 and 3 would overshoot, so the second becomes 2; bursts of 2 and 2 leave a last one
  // of 1.
  EXPECT_EQ(filler.liquidParticles.size(), 5u) << "the last burst is cut to what remains";

  // Two resets within 0.3 s: the first flow ends at its next step, so one flow's worth remains.
  filler.ResetParticles();
  // Short of the 0.3 s between bursts, so the second reset comes while the first reset's flow is
  // still waiting for its next burst.
  Step(3);
  filler.ResetParticles();
  Step(100);
  // One try for the first filling and one for each of the two resets. Had an overtaken flow gone
  // on pouring, the counts below would exceed 5.
  EXPECT_EQ(filler.tryCount, 3);
  EXPECT_EQ(filler.liquidParticles.size(), 5u);
  EXPECT_EQ(Alive(filler), 5);
}

TEST_F(LiquidTest, TheSurfaceLeavesOutDropsHardenedOnTheCinderLayerWhoeverHardenedThem) {
  Node& pool = Build(
      "{name: Pool, size: [300, 300], children: [{Area: {size: [300, 300], LiquidFiller: {liquidPrefab: drop, "
      "particleCount: 9}}}, {Look: {size: [300, 300], RawImage: {}, LiquidSurface: {fillers: [Area]}}}]}");
  Step();
  auto& surface = *pool.Find("Look")->Get<liquid::LiquidSurface>();
  auto& filler = *pool.Find("Area")->Get<LiquidFiller>();
  // The count is taken from the filler instead of assumed, since a filling may make more particles
  // than asked for.
  const std::size_t made = filler.liquidParticles.size();
  ASSERT_EQ(surface.drops().size(), made);
  // A game may harden a drop itself (no controller's say): the layer tells.
  filler.liquidParticles[0]->SetLayer(liquid::kCinderLayer);
  surface.Redraw();
  EXPECT_EQ(surface.drops().size(), made - 1);
  // With the filter off the same drop is drawn again although it still lies on the cinder layer,
  // so leaving it out was the filter's doing and not a lost drop.
  surface.skipCinders = false;
  surface.Redraw();
  EXPECT_EQ(surface.drops().size(), made);
}

TEST_F(LiquidTest, TheSurfaceKeepsItsPictureOnlyWhileItsDropsLieStill) {
  Node& pool = Build(
      "{name: Pool, size: [300, 300], children: [{Area: {size: [300, 300], LiquidFiller: {liquidPrefab: drop, "
      "particleCount: 4}}}, {Look: {size: [300, 300], RawImage: {}, LiquidSurface: {fillers: [Area]}}}]}");
  Step();
  Node& look = *pool.Find("Look");
  auto& surface = *look.Get<liquid::LiquidSurface>();
  auto& image = *look.Get<ui::RawImage>();
  auto& filler = *pool.Find("Area")->Get<LiquidFiller>();
  surface.Redraw();
  const auto still = image.picture();
  ASSERT_TRUE(still);
  surface.Redraw();
  EXPECT_EQ(image.picture(), still);
  // Copies are needed here: the picture is redrawn in place, so `still` will point at the changed
  // pixels and comparing through it would compare the picture with itself.
  const auto stillPixels = still->pixels;
  const auto stillRevision = still->revision;
  // Moving a single drop is enough to make the surface draw again.
  filler.liquidParticles[0]->SetLocalPosition(filler.liquidParticles[0]->localPosition() + glm::vec3(40, 0, 0));
  surface.Redraw();
  // Moved drops are drawn into the picture shown, which tells its texture by its revision.
  ASSERT_EQ(image.picture(), still);
  EXPECT_NE(image.picture()->pixels, stillPixels);
  EXPECT_NE(image.picture()->revision, stillRevision);
  // A picture taken away by someone else is drawn again, though nothing moved.
  image.ClearTexture();
  surface.Redraw();
  EXPECT_TRUE(image.picture());
}

// Each drop hardens at its own first touch of the other liquid; which drop of a touching pair looks first is the step's
// order, so each case here meets a plain body of the other layer.
TEST_F(LiquidTest, DropsHardenOnTouchingTheOtherLiquidOnlyOnce) {
  // Without a `cinder` state the body gets no LiquidController and so cannot harden itself; it
  // only serves as the other liquid. Circles of size 20 placed 15 apart overlap by 5, while the
  // pairs are 300 apart and cannot touch each other.
  const auto drop = [&](const char* name, glm::vec2 at, int layer, const char* cinder) -> Node& {
    return Build("{name: " + std::string(name) + ", at: [" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                 "], size: 20, layer: " + std::to_string(layer) +
                 ", Rigidbody2D: {gravityScale: 0}, CircleCollider2D: {}" +
                 (cinder ? std::string(", LiquidController: {cinderState: ") + cinder + "}" : std::string()) + "}");
  };
  Node& water = drop("Water", {0, 0}, liquid::kWaterLayer, "StaticNotColliding");
  drop("Rock", {15, 0}, liquid::kLavaLayer, nullptr);
  Node& lava = drop("Lava", {300, 0}, liquid::kLavaLayer, "StaticColliding");
  drop("Pool", {315, 0}, liquid::kWaterLayer, nullptr);
  // The lava beside it would harden a water drop; this one differs by its layer, which belongs to
  // neither liquid.
  Node& plain = drop("Plain", {600, 0}, 10, "StaticColliding");
  drop("Other", {615, 0}, liquid::kLavaLayer, nullptr);
  Step(3);
  EXPECT_TRUE(water.Get<LiquidController>()->isCinder);
  EXPECT_EQ(water.layer(), liquid::kCinderLayer);
  EXPECT_EQ(water.Get<Rigidbody2D>()->bodyType(), BodyType2D::Static);
  EXPECT_EQ(water.Get<Collider2D>(), nullptr) << "a StaticNotColliding cinder loses its collider";
  EXPECT_TRUE(lava.Get<LiquidController>()->isCinder);
  EXPECT_EQ(lava.layer(), liquid::kCinderLayer);
  EXPECT_EQ(lava.Get<Rigidbody2D>()->bodyType(), BodyType2D::Static);
  EXPECT_NE(lava.Get<Collider2D>(), nullptr) << "a StaticColliding cinder keeps it";
  EXPECT_FALSE(plain.Get<LiquidController>()->isCinder) << "layer 10 has no opposite liquid";
  EXPECT_EQ(plain.layer(), 10);

  // A cinder touched again stays as it is: made dynamic again by hand, it is not made static a second time.
  lava.Get<Rigidbody2D>()->SetBodyType(BodyType2D::Dynamic);
  Step(3);
  EXPECT_EQ(lava.Get<Rigidbody2D>()->bodyType(), BodyType2D::Dynamic);
}

// Outlines ------------------------------------------------------------------------------------------------------------

MeshGeometry Mesh(const std::vector<glm::vec3>& points, std::vector<std::uint32_t> indices) {
  MeshGeometry mesh;
  // Only positions are filled in, as the outline needs nothing else from a vertex.
  for (glm::vec3 p : points) mesh.vertices.push_back(MeshVertex{p});
  // The indices are read in threes, one triangle each, and may deliberately point past the
  // vertices to test a broken mesh.
  mesh.indices = std::move(indices);
  return mesh;
}

using Paths = std::vector<std::vector<glm::vec2>>;

TEST(MeshOutlineTest, LoopsFollowTheOutlineAndBrokenMeshesEnd) {
  // The corners are not in walking order: vertex 2 is the top left and 3 the top right. Triangles
  // 0 1 2 and 2 1 3 share the edge between 1 and 2, which is therefore inside; the edges left over
  // run 0, 1, 3, 2, giving (0,0), (1,0), (1,1), (0,1).
  const std::vector<glm::vec3> quad{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  std::vector<glm::vec3> twoQuads = quad;
  for (glm::vec3 p : quad) twoQuads.push_back(p + glm::vec3(3, 0, 0));

  struct Case {
    const char* name;
    MeshGeometry mesh;
    // One path for each separate outline, compared exactly, so the starting vertex and the
    // direction matter too.
    Paths expected;
  } cases[] = {
      {"a quad of two triangles", Mesh(quad, {0, 1, 2, 2, 1, 3}), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      {"two separate quads",
       Mesh(twoQuads, {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}),
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{3, 0}, {4, 0}, {4, 1}, {3, 1}}}},
      // A tap bakes a line whose points all coincide: there is an outline but no area, so no shape.
      {"a tap's flat mesh", Mesh({{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}}, {0, 1, 2, 2, 1, 3}), {}},
      // Vertex 0 in the middle of a fan is on no outline edge: the walk has nowhere to start.
      {"vertex 0 inside the outline",
       Mesh({{0.5f, 0.5f, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}),
       {}},
      {"no triangles", Mesh(quad, {}), {}},
      {"indices past the last vertex", Mesh(quad, {0, 1, 9}), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshColliderUtils::Outline(c.mesh), c.expected) << c.name;
  }

  // The update variant counts only edges whose two ends lie at the given depth; an outline left open by that stops
  // at its first vertex without a successor and the next walk starts past the highest vertex reached.
  std::vector<glm::vec3> lifted = quad;
  lifted[3].z = 1;
  const float depth = 0;
  EXPECT_EQ(MeshColliderUtils::Outline(Mesh(lifted, {0, 1, 2, 2, 1, 3}), &depth), (Paths{{{0, 1}, {0, 0}, {1, 0}}}));
}

TEST_F(LiquidTest, AColliderFromAMeshTakesPartInPhysics) {
  Node& shape = Build("{name: Shape, at: [0, 0]}");
  // A bar of 200 by 20 about the node's own origin, so a point 50 to the right of the centre lies
  // well inside.
  MeshGeometry mesh = Mesh({{-100, -10, 0}, {100, -10, 0}, {-100, 10, 0}, {100, 10, 0}}, {0, 1, 2, 2, 1, 3});
  PolygonCollider2D* collider = MeshColliderUtils::CreateColliderFromMesh(shape, mesh);
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->pathCount(), 1u);
  Step();
  EXPECT_TRUE(collider->OverlapPoint(shape.WorldPosition() + glm::vec3(50, 0, 0)));
  // The update works on the collider made above, whose pointer stays valid, and replaces its
  // paths. All four vertices are at z = 0, so nothing is left at depth 5.
  MeshColliderUtils::UpdateColliderOfMesh(shape, mesh, 5);
  EXPECT_EQ(collider->pathCount(), 0u) << "no edge lies at z = 5";
}

}  // namespace
}  // namespace tessarel

namespace tessarel {
namespace {

using liquid::Level180FalseTargetController;
using liquid::Level180GameController;
using liquid::Level180TargetController;
using liquid::Level182GameController;
using liquid::Level182TargetController;

// The basins and their worlds without a mirror: drops are handed to the basins as the physics step would.
class LiquidWorldTest : public LiquidTest {
 protected:
  // The basins tell liquids apart by the node's tag. The collider returned can be handed in
  // repeatedly, because a basin counts entries and not different drops.
  Collider2D& Drop(const std::string& tag) {
    Node& drop = Build("{name: Drop, tag: " + tag + ", size: 10, CircleCollider2D: {}}");
    return *drop.Get<Collider2D>();
  }
  // Raised by the delegates each test adds, so a second report of the same outcome shows as a
  // count of 2.
  int successes = 0;
  int failures = 0;
};

TEST_F(LiquidWorldTest, TheFlowerGrowsToFortyPercentAndAPauseOrTheWrongBasinFails) {
  Node& world = Build(R"(
name: World
Level180GameController: {fillAreas: [A, B], Target: Basin, FalseTarget: Wrong, Lift: Lift}
children:
  - A: {size: [100, 100], LiquidFiller: {liquidPrefab: drop, particleCount: 40}}
  - B: {size: [100, 100], LiquidFiller: {liquidPrefab: drop, particleCount: 40}}
  - Basin: {Level180TargetController: {Flower: Flower}}
  - Wrong: {Level180FalseTargetController: {}}
  - Flower: {scale: 2}
  - Lift: {}
)");
  auto& game = *world.Get<Level180GameController>();
  // The delegates are added before the first step, so that no outcome can be missed.
  game.OnSuccessDelegate.Add([this] { ++successes; });
  game.OnFailureDelegate.Add([this] { ++failures; });
  Step();
  auto& basin = *At("World/Basin").Get<Level180TargetController>();
  auto& wrong = *At("World/Wrong").Get<Level180FalseTargetController>();
  ASSERT_EQ(game.totalParticles, 80);
  // Both basins take 40 percent of all the water: 0.4 * 80 = 32.
  EXPECT_EQ(basin.successLimit, 32);
  EXPECT_EQ(wrong.failLimit, 32);
  EXPECT_EQ(At("World/Flower").localScale(), glm::vec3(0));

  Collider2D& drop = Drop("Water");
  // The flower's own scale of 2 is its full size, and it was set to 0 at the start: 2 * 16 / 32 =
  // 1.
  for (int i = 0; i < 16; ++i) basin.OnTriggerEnter2D(drop);
  EXPECT_NEAR(At("World/Flower").localScale().x, 1, 1e-4) << "half grown after 16 of 32";
  Step(60);
  EXPECT_EQ(failures, 1) << "the flow paused for a second";
  EXPECT_EQ(basin.totalWaterEntered, 0) << "and the water was refilled";
  // A timer running from the refill would have failed a second time within these steps; it starts
  // with a drop.
  Step(60);
  EXPECT_EQ(failures, 1) << "no drop since the refill: the timer waits";

  for (int i = 0; i < 32; ++i) wrong.OnTriggerEnter2D(drop);
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(wrong.isFailed) << "the refill rearms the wrong basin";
  // All 32 drops enter without a step between them, so the pause timer cannot run out. The count
  // starts from 0 again, the 16 drops of the first try being gone.
  for (int i = 0; i < 32; ++i) basin.OnTriggerEnter2D(drop);
  EXPECT_EQ(successes, 1);
  basin.OnTriggerEnter2D(drop);
  EXPECT_EQ(successes, 1);
}

TEST_F(LiquidWorldTest, PoisonSpoilsTheBasinAndAKeptLevelCanBeWonAgain) {
  Node& world = Build(R"(
name: World
Level182GameController: {Target: Basin, TargetSuccess: Happy, TargetFail: Sad}
children:
  - Basin: {size: 50, color: "#ffffff", Image: {}, Level182TargetController: {}}
  - Happy: {size: 50, color: "#ffffff00", Image: {}}
  - Sad: {size: 50, color: "#ffffff00", Image: {}}
)");
  auto& game = *world.Get<Level182GameController>();
  game.OnSuccessDelegate.Add([this] { ++successes; });
  game.OnFailureDelegate.Add([this] { ++failures; });
  Step();
  auto& target = *At("World/Basin").Get<Level182TargetController>();
  Collider2D& poison = Drop("Poison");
  // A single drop of poison is tolerated, and the water that follows can still win.
  target.OnTriggerEnter2D(poison);
  // Ten drops more than needed: the win comes once, at the fiftieth, and the count stops there.
  for (int i = 0; i < 60; ++i) target.OnTriggerEnter2D(Drop("Water"));
  EXPECT_EQ(successes, 1) << "50 drops of water win, whatever the particle counts";
  EXPECT_EQ(target.totalWaterEntered, 50);
  // This is the second poison drop of the game and would fail it if it were still running.
  target.OnTriggerEnter2D(poison);
  EXPECT_EQ(failures, 0) << "finished: later drops are ignored";
  // Long enough for the success picture to fade in from transparent.
  Step(40);
  EXPECT_EQ(At("World/Happy").Get<ui::Graphic>()->color().a, 1.0f);

  // Put away and shown again by the pool: a fresh game with the basin's first looks.
  world.SetActive(false);
  Step();
  world.SetActive(true);
  Step();
  EXPECT_FALSE(target.isFinalized);
  EXPECT_EQ(target.totalWaterEntered, 0);
  EXPECT_EQ(At("World/Happy").Get<ui::Graphic>()->color().a, 0.0f);
  EXPECT_EQ(At("World/Basin").Get<ui::Graphic>()->color().a, 1.0f);

  target.OnTriggerEnter2D(poison);
  target.OnTriggerEnter2D(Drop("Poison"));
  EXPECT_EQ(failures, 1) << "the second poison drop fails";
  // The refill delay lies between 90 and 105 steps, and the two checks enclose it.
  Step(90);
  EXPECT_TRUE(target.isFinalized) << "refilled only after 2 s";
  Step(15);
  EXPECT_FALSE(target.isFinalized);
}

}  // namespace
}  // namespace tessarel

namespace tessarel {
namespace {

using liquid::QzLevel5GameController;
using liquid::QzLevel5States;

TEST_F(LiquidTest, RainbowColoursCountOnlyFromSevenDown) {
  Node& world = Build("{name: World, QzLevel5GameController: {}}");
  auto& game = *world.Get<QzLevel5GameController>();
  int successes = 0;
  int failures = 0;
  game.OnSuccessDelegate.Add([&] { ++successes; });
  game.OnFailureDelegate.Add([&] { ++failures; });
  Step();
  // Colour n is kept at index n - 1, so colour 6 needs two drops and each of the others one, eight
  // in all.
  game.totalWaterParticles = {1, 1, 1, 1, 1, 2, 1};

  game.CollectParticle(7);
  game.CollectParticle(6);
  // Going on to the next colour needs one drop of each colour before it, not a full band: 6 has
  // one of its two here.
  game.CollectParticle(5);
  EXPECT_EQ(failures, 0) << "colour 5 after 7 and 6 have each delivered, though 6 is not full";
  EXPECT_EQ(game.currentState, QzLevel5States::None);
  game.CollectParticle(3);
  EXPECT_EQ(failures, 1) << "colour 3 before colour 4";
  // Counting comes before the verdict, so the drop that fails the game shows in its band until the
  // reset.
  EXPECT_EQ(game.collectedWaterParticles[2], 1) << "the out-of-order drop is still counted";
  game.CollectParticle(4);
  EXPECT_EQ(game.collectedWaterParticles[3], 0) << "ignored once failed";
  Step(90);
  EXPECT_EQ(game.currentState, QzLevel5States::Failure);
  Step(15);
  EXPECT_EQ(game.currentState, QzLevel5States::None) << "reset 2 s later";
  EXPECT_EQ(game.collectedWaterParticles[6], 0);

  // The reset also clears the order, so the earlier 7 no longer counts and the game must begin at
  // 7 again.
  game.CollectParticle(1);
  EXPECT_EQ(failures, 2) << "a first drop below 7 fails";
  // Past the 2 s delay, so the next drops meet a fresh game instead of being ignored.
  Step(110);
  // Seven of the eight drops, with 6 given twice to fill its band. Only colour 1 is still missing,
  // so nothing is won yet.
  for (int colour : {7, 6, 6, 5, 4, 3, 2}) game.CollectParticle(colour);
  EXPECT_EQ(successes, 0);
  game.CollectParticle(1);
  EXPECT_EQ(successes, 1) << "the drop that fills the last band wins";
  // A drop after the win must not report it again.
  game.CollectParticle(1);
  EXPECT_EQ(successes, 1);
}

}  // namespace
}  // namespace tessarel
