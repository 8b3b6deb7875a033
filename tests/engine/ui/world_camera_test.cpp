/*
 * Films parts of a world into textures and checks, pixel by pixel, what raw images on the canvas
 * show of them. A template places a world with its camera beside the screen's centre and a raw
 * image at the centre, so filmed and direct drawing land at different pixels. Shot draws the
 * screen as it stands, so a test changes a camera, texture or node and shoots again. Other checks
 * look at texture ownership when templates are cloned and at the lists of items gathered for a
 * camera.
 */
#include <gtest/gtest.h>

#include "engine/templates/data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/world_camera.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

class WorldCameraTest : public UiTest {
 protected:
  ui::WorldCamera& CameraOf(Node& level) { return *level.Find("World")->Find("Camera")->Get<ui::WorldCamera>(); }
};

// A world 300 right of the screen's centre, filmed 1:1 (200 units across into 128 pixels) and shown by a raw image of
// the same size at the centre, so a world point (x, y) shows at screen (540 + x, 960 + y).
std::string Level(const std::string& things, const std::string& view) {
  return "name: Level\nchildren:\n"
         "  - World:\n"
         "      at: [300, 0, 0]\n"
         "      children:\n"
         "        - Camera: {at: [0, 0, 10]}\n"
         "          WorldCamera: {orthographicSize: 100, depthTest: false, targetTexture: {size: [128, 128], depth: "
         "false}}\n" +
         things + "  - View: {size: [200, 200]}\n    RawImage: {camera: World/Camera" + view + "}\n";
}

TEST_F(WorldCameraTest, EachCopyOfATemplateFilmsIntoATextureOfItsOwn) {
  Node& level = Build(Level("        - Red: {size: [200, 200], color: \"#FF0000\"}\n", ""));
  // A reference to the camera's own member, so releasing it below releases the very texture that
  // the next clone finds in its source.
  const auto& texture = CameraOf(level).targetTexture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 128);
  EXPECT_EQ(texture->height(), 128);
  EXPECT_FALSE(texture->depthStencil());

  Node& copy = canvas->Adopt(level.Clone());
  const auto& copied = CameraOf(copy).targetTexture;
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, texture) << "two copies drawing into one texture would show each other's worlds";
  EXPECT_EQ(copied->width(), 128);
  // The reference inside the copy leads to the copy's camera, not back to the original's.
  EXPECT_EQ(copy.Find("View")->Get<ui::RawImage>()->camera.Get(), &CameraOf(copy));

  texture->Release();
  Node& late = canvas->Adopt(level.Clone());
  EXPECT_FALSE(CameraOf(late).targetTexture) << "a released texture is not made again for a copy";

  // A side of zero, a negative one and one of 5000 are refused while the template is being built.
  for (const char* size : {"[0, 64]", "[64, -1]", "[5000, 64]"}) {
    EXPECT_THROW(Build(std::string("{WorldCamera: {targetTexture: {size: ") + size + "}}}"), DataError) << size;
  }
}

TEST_F(WorldCameraTest, ARawImageShowsWhateverTextureItsCameraHoldsAtTheTime) {
  Node& level = Build(Level("        - Red: {size: [200, 200], color: \"#FF0000\"}\n", ""));
  // The view covers x 440 to 640 and the red box itself x 740 to 940. Red at 540 can therefore
  // come only through the texture, and red at 840 only from drawing the box directly.
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kRed));

  ui::WorldCamera& camera = CameraOf(level);
  // Keeps hold of the texture while the camera has none, so that the same one can be put back.
  const auto kept = camera.targetTexture;
  EXPECT_TRUE(Near(PixelAt(Shot(), {840, 960}), kBlack)) << "a filmed world is seen only through its texture";
  camera.targetTexture = nullptr;
  Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kBlack)) << "no texture, nothing shown";
  EXPECT_TRUE(Near(PixelAt(screen, {840, 960}), kRed)) << "and the world, filmed no more, is drawn where it is";
  camera.targetTexture = kept;
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kRed));

  // The camera still has its texture here; clearing the image alone is enough to blank it.
  level.Find("View")->Get<ui::RawImage>()->ClearTexture();
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kBlack));
}

TEST_F(WorldCameraTest, TwoCamerasSplitOneWorldByItsLayers) {
  // Named before the build, because the template refers to the layer by this name. The unknown
  // NoSuchLayer among the hidden ones does no harm.
  Scene::NameLayer(5, "CameraTestInk");
  Build(
      "name: Level\nchildren:\n"
      "  - World:\n"
      "      at: [300, 0, 0]\n"
      "      children:\n"
      "        - Ink: {at: [0, 0, 10]}\n"
      "          WorldCamera: {orthographicSize: 100, depthTest: false, targetTexture: {size: [64, 64]}, layers: "
      "[CameraTestInk]}\n"
      "        - Rest: {at: [0, 0, 10]}\n"
      "          WorldCamera: {orthographicSize: 100, depthTest: false, targetTexture: {size: [64, 64]}, hiddenLayers: "
      "[CameraTestInk, NoSuchLayer]}\n"
      "        - Paper: {size: [200, 200], color: \"#FF0000\"}\n"
      "        - Blot: {at: [0, 50], size: [200, 100], color: \"#0000FF\", layer: CameraTestInk}\n"
      "  - InkView: {at: [-300, 0], size: [200, 200]}\n    RawImage: {camera: World/Ink}\n"
      "  - RestView: {size: [200, 200]}\n    RawImage: {camera: World/Rest}\n");
  // InkView is centred at x 240 and RestView at 540. The blot fills the upper half of the filmed
  // square, y 0 to 100, so 1010 looks at its middle and 910 at the half below.
  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {240, 1010}), kBlue)) << "the ink camera films the blot";
  EXPECT_TRUE(Near(PixelAt(screen, {240, 910}), kBlack)) << "and nothing else";
  EXPECT_TRUE(Near(PixelAt(screen, {540, 1010}), kRed)) << "the other films the paper, without the blot";
  EXPECT_TRUE(Near(PixelAt(screen, {540, 910}), kRed));
  // Each camera's list holds only what it films: a graphic of another layer is not asked for its items.
  Node& world = *canvas->Find("Level")->Find("World");
  EXPECT_EQ(render.WorldList(*world.Find("Ink")->Get<ui::WorldCamera>())->items.size(), 1u);
  EXPECT_EQ(render.WorldList(*world.Find("Rest")->Get<ui::WorldCamera>())->items.size(), 1u);

  // Now the blot fills y -100 to 0, and the two ink pixels trade colours.
  world.Find("Blot")->SetLocalPosition({0, -50, 0});
  const Image moved = Shot();
  EXPECT_TRUE(Near(PixelAt(moved, {240, 910}), kBlue)) << "the ink camera follows the blot";
  EXPECT_TRUE(Near(PixelAt(moved, {240, 1010}), kBlack));
}

TEST_F(WorldCameraTest, ACoverageThresholdJoinsSoftDotsThatLieCloseAndKeepsALoneDotRound) {
  // Two dots of radius 30 whose centres lie 50 apart, and a lone one; each dot is a soft white ellipse.
  const std::string dots =
      "        - A: {at: [-25, 30], size: 60, shadow: {width: 1, height: 1, color: \"#FFFFFF\"}}\n"
      "        - B: {at: [25, 30], size: 60, shadow: {width: 1, height: 1, color: \"#FFFFFF\"}}\n"
      "        - Lone: {at: [70, 90], size: 60, shadow: {width: 1, height: 1, color: \"#FFFFFF\"}}\n";
  // The checks take a dot's centre 30 below its node, half the node's size: the pair at (-25, 0)
  // and (25, 0), the lone one at (70, 60).
  Build(Level(dots, ", threshold: 0.4, softness: 0.02, color: \"#0000FF\""));
  const Image screen = Shot();
  // At 25 from a centre one dot alone stays under the threshold of 0.4, as the last check shows;
  // here two such faint edges overlap and together pass it. Blue comes from the image's settings,
  // as the dots are white.
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kBlue, 12)) << "between the close pair, 25 from each: joined";
  // The point (0, 26) is about 36 from both centres, beyond their radius of 30.
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960 + 26}), kBlack, 12)) << "above the neck, outside both";
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 70, 960 + 60}), kBlue, 12)) << "the lone dot's centre, in the image's colour";
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 70, 960 + 35}), kBlack, 12)) << "25 from the lone dot alone: too faint";
}

}  // namespace
}  // namespace tessarel::testing
