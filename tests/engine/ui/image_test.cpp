#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/log.h"

#include "engine/render/pictures.h"
#include "engine/text/text_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/shadow.h"
#include "engine/ui/shape_pictures.h"
#include "engine/ui/world_camera.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

using ui::ImageFillMethod;

class ImageTest : public UiTest {
 protected:
  ui::Image& Picture(Node& node, std::string name) {
    auto& image = node.Add<ui::Image>();
    image.SetPicture(ui::PictureSource{std::move(name), UiContentRoot() / kUiFolder});
    return image;
  }

  /// A world 20 units high filmed into 512 pixels, holding a ball 2 units wide.
  Node& BallInAFilmedWorld() {
    Node& world = scene.CreateRoot("World");
    auto& camera = world.AddChild("Camera").Add<ui::WorldCamera>();
    camera.orthographicSize = 10;
    camera.targetTexture = std::make_shared<ui::RenderTexture>(512, 512, false);
    Node& ball = world.AddChild("Ball");
    ball.MakeRect();
    ball.SetSize({2, 2});
    return ball;
  }
};

TEST_F(ImageTest, PicturesAndRectanglesLandWhereTheirAnchorsPutThem) {
  // Top-right corner, 200 x 200, 100 in from each edge: x 780..980, y 1620..1820.
  Node& corner = Box(*canvas, "Corner", {-200, -200}, {200, 200});
  corner.SetAnchors({1, 1}, {1, 1});
  Picture(corner, "square.svg");
  // A bar stretched along the bottom with 100 to spare each side, 50 high: x 100..980, y 0..50.
  Node& bar = Box(*canvas, "Bar", {0, 25}, {-200, 50});
  bar.SetAnchors({0, 0}, {1, 0});
  bar.Add<ui::Image>().SetColor(Color{0, 0, 1, 1});

  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {880, 1720}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {770, 1720}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {880, 1830}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {540, 25}), kBlue));
  EXPECT_TRUE(Near(PixelAt(screen, {90, 25}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {540, 60}), kBlack));
}

TEST_F(ImageTest, AWidePictureStretchesOrKeepsItsAspect) {
  Node& stretched = Box(*canvas, "Stretched", {-270, 0}, {400, 400});
  Picture(stretched, "wide.svg");
  Node& kept = Box(*canvas, "Kept", {270, 0}, {400, 400});
  Picture(kept, "wide.svg").SetPreserveAspect(true);

  const Image screen = Shot();
  // Stretched fills its square; kept is 400 x 200, centred.
  EXPECT_TRUE(Near(PixelAt(screen, {270, 1140}), kBlue));
  EXPECT_TRUE(Near(PixelAt(screen, {810, 1140}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {810, 1040}), kBlue));
  EXPECT_TRUE(Near(PixelAt(screen, {810, 880}), kBlue));
}

struct FillCase {
  const char* name;
  ImageFillMethod method;
  FillOrigin origin;
  float amount;
  // Points of the 400 x 400 square at the screen's centre, from its lower-left corner; no shown point when the fill
  // shows nothing.
  std::optional<glm::vec2> shown;
  glm::vec2 hidden;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, ShowsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  Node& node = Box(*canvas, "Filled", {0, 0}, {400, 400});
  auto& image = Picture(node, "square.svg");
  image.SetFillMethod(c.method);
  image.SetFillOrigin(c.origin);
  image.SetFillAmount(c.amount);

  const Image screen = Shot();
  const glm::vec2 corner(340, 760);
  if (c.shown) {
    EXPECT_TRUE(Near(PixelAt(screen, corner + *c.shown), kRed));
  }
  EXPECT_TRUE(Near(PixelAt(screen, corner + c.hidden), kBlack));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"LeftQuarter", ImageFillMethod::Horizontal, FillOrigin::Left, 0.25f, glm::vec2(50, 200), {200, 200}},
        FillCase{
            "RightQuarter", ImageFillMethod::Horizontal, FillOrigin::Right, 0.25f, glm::vec2(350, 200), {200, 200}},
        FillCase{"BottomThird", ImageFillMethod::Vertical, FillOrigin::Bottom, 0.33f, glm::vec2(200, 50), {200, 250}},
        FillCase{"TopThird", ImageFillMethod::Vertical, FillOrigin::Top, 0.33f, glm::vec2(200, 350), {200, 150}},
        // Half a turn clockwise from the middle of the top edge: the right half.
        FillCase{"RadialHalf", ImageFillMethod::Radial, FillOrigin::Top, 0.5f, glm::vec2(300, 200), {100, 200}},
        // Amounts are clamped: more than all is all, less than none is none.
        FillCase{"AboveOne", ImageFillMethod::Horizontal, FillOrigin::Left, 7.0f, glm::vec2(390, 200), {405, 200}},
        FillCase{"BelowZero", ImageFillMethod::Horizontal, FillOrigin::Left, -1.0f, std::nullopt, {5, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, FillAmountReadsClampedWhateverTheTemplateWrote) {
  Node& node = Build("Image: {fillMethod: horizontal, fillOrigin: right, fillAmount: 1.5}\n");
  auto* image = node.Get<ui::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->fillMethod(), ImageFillMethod::Horizontal);
  EXPECT_EQ(image->fillOrigin(), FillOrigin::Right);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(ImageTest, ADisabledGraphicIsHiddenButItsNodeAndChildrenStay) {
  Node& parent = Box(*canvas, "Parent", {0, 0}, {600, 600});
  auto& image = parent.Add<ui::Image>();
  image.SetColor(Color{0, 0, 1, 1});
  Node& child = Box(parent, "Child", {0, 0}, {100, 100});
  child.Add<ui::Image>().SetColor(Color{1, 0, 0, 1});
  image.SetEnabled(false);

  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 200, 960}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kRed));
  EXPECT_TRUE(parent.IsActiveInHierarchy());

  image.SetEnabled(true);
  EXPECT_TRUE(Near(PixelAt(Shot(), {540 + 200, 960}), kBlue));
}

TEST_F(ImageTest, APictureIsRasterisedAgainOnlyWhenItsShownSizeChangesNoticeably) {
  Node& node = Box(*canvas, "Pulse", {0, 0}, {200, 200});
  auto& image = Picture(node, "disc.svg");
  auto rasterisedAt = [&](float scale) {
    node.SetLocalScale({scale, scale, 1});
    Frame();
    return image.pixels() ? glm::ivec2(image.pixels()->width, image.pixels()->height) : glm::ivec2(0);
  };
  EXPECT_EQ(rasterisedAt(1.0f), glm::ivec2(200, 200));
  const auto* first = image.pixels().get();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(image.pixels().get(), first);
  EXPECT_EQ(rasterisedAt(1.08f), glm::ivec2(200, 200));  // a small pulse re-uses the pixels
  EXPECT_EQ(rasterisedAt(0.6f), glm::ivec2(200, 200));   // so does showing it smaller
  EXPECT_EQ(rasterisedAt(1.5f), glm::ivec2(300, 300));
  EXPECT_EQ(rasterisedAt(1.4f), glm::ivec2(300, 300));
  EXPECT_EQ(rasterisedAt(0.5f), glm::ivec2(100, 100));
  EXPECT_EQ(render.pictures().Count(), 3u);

  // Growing the rectangle counts like scaling; a new picture is rasterised once.
  node.SetLocalScale({1, 1, 1});
  node.SetSize({100, 100});
  Frame();
  EXPECT_EQ(render.pictures().Count(), 3u);
  image.SetPicture("square.svg");
  Frame();
  Frame();
  EXPECT_EQ(render.pictures().Count(), 4u);
  EXPECT_EQ(image.pictureName(), "square.svg");

  // Stretched to another shape, the picture is held at its own aspect and measured so: the same rule holds.
  node.SetSize({100, 600});
  EXPECT_EQ(rasterisedAt(1.0f), glm::ivec2(600, 600));
  EXPECT_EQ(rasterisedAt(1.08f), glm::ivec2(600, 600));
  EXPECT_EQ(rasterisedAt(0.9f), glm::ivec2(600, 600));
  EXPECT_EQ(rasterisedAt(1.5f), glm::ivec2(900, 900));
}

TEST_F(ImageTest, HiddenGraphicsLetGoOfTheirPixelsAndTakeTheSameOnesBackWhenShownAgain) {
  // A piece of a long map, switched off once scrolled away: its pixels stay in the caches, not in its graphics.
  Node& piece = Box(*canvas, "Piece", {0, 0}, {400, 400});
  Node& picture = Box(piece, "Picture", {0, 100}, {200, 200});
  auto& image = Picture(picture, "disc.svg");
  Node& title = Box(piece, "Title", {0, -100}, {300, 80});
  auto& label = title.Add<ui::Label>();
  label.SetText("Level 7");
  Box(piece, "Button", {0, -180}, {300, 60}).Add<ui::RoundedBox>();
  // Shown a little larger than it was first rasterised, within what the same pixels may stand for.
  Frame();
  picture.SetLocalScale({1.08f, 1.08f, 1});
  Frame();
  const auto* picturePixels = image.pixels().get();
  const auto* textPixels = label.pixels().get();
  ASSERT_NE(picturePixels, nullptr);
  ASSERT_NE(textPixels, nullptr);
  const std::size_t cached = render.pictures().Count() + render.texts().Count() + render.shapes().Count();

  piece.SetActive(false);
  Frame();
  EXPECT_EQ(image.pixels(), nullptr);
  EXPECT_EQ(label.pixels(), nullptr);
  piece.SetActive(true);
  Frame();
  EXPECT_EQ(image.pixels().get(), picturePixels);
  EXPECT_EQ(label.pixels().get(), textPixels);
  EXPECT_EQ(render.pictures().Count() + render.texts().Count() + render.shapes().Count(), cached);
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 1060}), kGreen));
}

TEST_F(ImageTest, HiddenPicturesPreparedAheadAreDrawnBeforeTheyAreFirstShown) {
  // A level whose face changes when it is won: the new face is drawn as the level opens, held by the cache alone.
  Node& level = Box(*canvas, "Level", {0, 0}, {800, 800});
  Picture(Box(level, "Sad", {0, 0}, {200, 200}), "disc.svg");
  Node& happy = Box(level, "Happy", {0, 0}, {200, 200});
  auto& face = Picture(happy, "square.svg");
  happy.SetActive(false);
  auto& prize = Picture(Box(level, "Prize", {0, 300}, {300, 100}), "wide.svg");
  prize.SetEnabled(false);
  // A print that pops in from nothing, drawn for the size it pops to.
  Node& print = Box(level, "Print", {0, -300}, {300, 300});
  print.SetLocalScale(glm::vec3(0.0f));
  auto& photo = Picture(Box(print, "Photo", {0, 0}, {300, 300}), "disc.svg");
  // A world camera films its pictures for its texture, whose scale is not the screen's: left to when it is shown.
  Node& ball = BallInAFilmedWorld();
  Picture(ball, "disc.svg").SetEnabled(false);

  render.PrepareHidden(level);
  render.PrepareHidden(*ball.parent());
  Frame();
  EXPECT_EQ(render.pictures().Drawn(), 4u);
  EXPECT_EQ(face.pixels(), nullptr);
  Frame();
  EXPECT_EQ(render.pictures().Drawn(), 4u);  // prepared once

  happy.SetActive(true);
  prize.SetEnabled(true);
  print.SetLocalScale(glm::vec3(1.0f));
  Frame();
  EXPECT_EQ(render.pictures().Drawn(), 4u);
  ASSERT_NE(face.pixels(), nullptr);
  EXPECT_EQ(glm::ivec2(face.pixels()->width, face.pixels()->height), glm::ivec2(200, 200));
  ASSERT_NE(photo.pixels(), nullptr);
  EXPECT_EQ(glm::ivec2(photo.pixels()->width, photo.pixels()->height), glm::ivec2(300, 300));
  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {540, 1260}), kBlue));
}

TEST_F(ImageTest, APictureInAFilmedWorldIsRasterisedForTheWorldsTexture) {
  // A picture 2 units wide covers about 51 of the world's 512 pixels, not 2.
  Node& ball = BallInAFilmedWorld();
  auto& image = Picture(ball, "disc.svg");
  Frame();
  ASSERT_NE(image.pixels(), nullptr);
  EXPECT_EQ(glm::ivec2(image.pixels()->width, image.pixels()->height), glm::ivec2(52, 52));
}

TEST_F(ImageTest, TexturesAreMadeOnceAndKeptWhileTheirPictureIsShown) {
  Picture(Box(*canvas, "A", {-200, 0}, {200, 200}), "square.svg");
  Picture(Box(*canvas, "B", {200, 0}, {200, 200}), "square.svg");  // same picture, same size: one texture
  Shot();
  EXPECT_EQ(render.TextureUploads(), 1u);
  for (int i = 0; i < 3; ++i) Shot();
  EXPECT_EQ(render.TextureUploads(), 1u);
  EXPECT_EQ(render.TextureCount(), 1u);
}

TEST_F(ImageTest, TemplatesSetPicturesTextsColoursAndShadows) {
  // The colour is written before the picture that it tints, and on a node with no graphic (a plain rectangle).
  Node& built = Build(R"(
size: [600, 600]
color: "#0000FF"
children:
  - Picture: {size: 200, at: [-150, 150], picture: square.svg}
  - Tinted: {size: 200, at: [150, 150], color: "#00FF00", picture: disc.svg}
  - Title: {size: [500, 120], at: [0, -150], text: "Hello", color: "#FFFFFF", shadow: true}
  - Shadow: {size: 100, at: [0, 250], shadow: {width: 0.5}}
  - Named: {size: [500, 80], at: [0, -250], Label: {text: "Hi", size: 64, align: left}}
)");
  const Node& title = *built.FindDescendant("Title");
  ASSERT_NE(title.Get<ui::Label>(), nullptr);
  EXPECT_EQ(title.Get<ui::Label>()->text(), "Hello");
  EXPECT_EQ(title.Get<ui::Label>()->color(), Color::White());
  EXPECT_NE(title.Get<ui::Shadow>(), nullptr);
  // "Shadow" stays free as a node name; the attribute's map sets the shadow's fields.
  const auto* shadow = built.FindDescendant("Shadow")->Get<ui::Shadow>();
  ASSERT_NE(shadow, nullptr);
  EXPECT_FLOAT_EQ(shadow->width(), 0.5f);
  const auto* named = built.FindDescendant("Named")->Get<ui::Label>();
  EXPECT_EQ(named->size(), 64.0f);
  EXPECT_EQ(named->align(), TextAlign::Left);
  EXPECT_EQ(built.FindDescendant("Tinted")->Get<ui::Image>()->pictureName(), "disc.svg");

  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540 - 150, 960 + 150}), kRed));
  // The disc's corners are transparent: the panel shows there.
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 150, 960 + 150}), kGreen));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 245, 960 + 245}), kBlue));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 280, 960 - 280}), kBlue));
}

TEST_F(ImageTest, AMissingPictureIsAnErrorAtItsPlaceWithTheNearestName) {
  try {
    Build("size: 100\npicture: sqare.svg\n");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.place().line, 2);
    EXPECT_EQ(e.suggestion(), "square.svg");
  }
  try {
    Build("Image: {picture: \"emoji:carot\"}\n");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.suggestion(), "emoji:carrot");
  }
}

TEST_F(ImageTest, APictureMissingAtRunTimeDrawsNothingAndIsReportedOnce) {
  Node& node = Box(*canvas, "Lost", {0, 0}, {200, 200});
  Picture(node, "gone.svg");
  int errors = 0;
  ScopedLogListener listener([&](LogSeverity severity, std::string_view) { errors += severity == LogSeverity::Error; });
  SetLogToStandardError(false);
  const Image screen = Shot();
  Frame();
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kBlack));
}

}  // namespace
}  // namespace tessarel::testing
