#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "engine/render/pictures.h"
#include "image_probe.h"

namespace tessarel {
namespace {

using testing::StraightAt;
using testing::TextFixtures;

std::array<int, 4> Centre(const Image& image) { return StraightAt(image, image.width / 2, image.height / 2); }

TEST(Pictures, SvgIsDrawnAtTheSizeAsked) {
  Pictures pictures;
  const PictureResult dot = pictures.Get("dot.svg", TextFixtures(), 64, 64);
  ASSERT_TRUE(dot) << dot.error;
  EXPECT_EQ(dot.image->width, 64);
  EXPECT_EQ(dot.image->height, 64);
  EXPECT_EQ(Centre(*dot.image), (std::array<int, 4>{0xF2, 0x54, 0x5B, 255}));
  EXPECT_EQ(StraightAt(*dot.image, 2, 2)[3], 0);
  // The circle's radius is 30% of the picture.
  EXPECT_NEAR(testing::InkBounds(*dot.image).Width(), 64 * 0.6, 2);
}

struct FitCase {
  const char* file;
  int width;
  int height;
  testing::PixelBounds want;
};

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

// A picture keeps its shape and sits in the middle of the size asked, with or without a viewBox.
TEST_P(PictureFitTest, KeepsAspectAndCentres) {
  const FitCase& c = GetParam();
  Pictures pictures;
  const PictureResult picture = pictures.Get(c.file, TextFixtures(), c.width, c.height);
  ASSERT_TRUE(picture) << picture.error;
  const testing::PixelBounds ink = testing::InkBounds(*picture.image);
  EXPECT_NEAR(ink.left, c.want.left, 1);
  EXPECT_NEAR(ink.top, c.want.top, 1);
  EXPECT_NEAR(ink.right, c.want.right, 1);
  EXPECT_NEAR(ink.bottom, c.want.bottom, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PictureFitTest,
                         ::testing::Values(FitCase{"wide.svg", 100, 100, {0, 25, 100, 75}},
                                           FitCase{"wide.svg", 100, 20, {30, 0, 70, 20}},
                                           FitCase{"sized.svg", 100, 100, {0, 25, 100, 75}},
                                           FitCase{"sized.svg", 80, 40, {0, 0, 80, 40}}));

TEST(Pictures, CachesBySize) {
  Pictures pictures;
  const auto first = pictures.Get("dot.svg", TextFixtures(), 64, 64);
  EXPECT_EQ(pictures.Get("dot.svg", TextFixtures(), 64, 64).image, first.image);
  const auto larger = pictures.Get("dot.svg", TextFixtures(), 128, 128);
  EXPECT_NE(larger.image, first.image);
  EXPECT_EQ(larger.image->width, 128);
  EXPECT_EQ(pictures.Count(), 2u);
  // A bitmap has one size: asking for another does not load it again.
  const auto bitmap = pictures.Get("two-pixels.png", TextFixtures(), 10, 10);
  EXPECT_EQ(pictures.Get("two-pixels.png", TextFixtures(), 50, 50).image, bitmap.image);
}

// Pictures asked for while drawing is deferred come out as those drawn at once, several sizes of one file included,
// and a picture asked for twice before the drawing is one image. There are enough pixels to share among threads.
TEST(Pictures, DeferredDrawingGivesTheSamePixels) {
  const std::vector<std::tuple<const char*, int, int>> asked{
      {"dot.svg", 64, 64}, {"wide.svg", 400, 80}, {"dot.svg", 330, 290}, {"sized.svg", 320, 160}, {"dot.svg", 7, 300}};
  Pictures now;
  Pictures later;
  later.DeferDrawing();
  std::vector<std::shared_ptr<const Image>> deferred;
  for (const auto& [file, width, height] : asked) {
    const PictureResult picture = later.Get(file, TextFixtures(), width, height);
    ASSERT_TRUE(picture) << picture.error;
    EXPECT_EQ(picture.image->width, width);
    deferred.push_back(picture.image);
  }
  EXPECT_EQ(later.Get("dot.svg", TextFixtures(), 64, 64).image, deferred[0]);
  EXPECT_TRUE(later.FinishDrawing().empty());
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto& [file, width, height] = asked[i];
    EXPECT_EQ(deferred[i]->pixels, now.Get(file, TextFixtures(), width, height).image->pixels) << file;
  }
  // Drawing is immediate again afterwards.
  EXPECT_EQ(later.Get("wide.svg", TextFixtures(), 50, 50).image->pixels.size(), 50u * 50 * 4);
}

// A deferred SVG that was not held parsed is read with its drawing and kept read for the next size asked; one that
// cannot be read stays transparent, and the drawing says why.
TEST(Pictures, DeferredDrawingReadsTheFilesItDrawsAndKeepsThem) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "deferred-reading";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(TextFixtures() / "dot.svg", folder / "dot.svg",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(TextFixtures() / "broken.svg", folder / "broken.svg",
                             std::filesystem::copy_options::overwrite_existing);
  Pictures pictures;
  pictures.DeferDrawing();
  const PictureResult dot = pictures.Get("dot.svg", folder, 64, 64);
  const PictureResult broken = pictures.Get("broken.svg", folder, 32, 32);
  ASSERT_TRUE(dot && broken);
  const std::vector<std::string> errors = pictures.FinishDrawing();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.svg"), std::string::npos) << errors[0];
  EXPECT_EQ(broken.image->pixels, std::vector<std::uint8_t>(std::size_t{32} * 32 * 4, 0));
  EXPECT_EQ(Centre(*dot.image), (std::array<int, 4>{0xF2, 0x54, 0x5B, 255}));
  // The file read for the drawing is the one drawn at the next size, though what is on the disk is broken now.
  std::filesystem::copy_file(TextFixtures() / "broken.svg", folder / "dot.svg",
                             std::filesystem::copy_options::overwrite_existing);
  const PictureResult larger = pictures.Get("dot.svg", folder, 128, 128);
  ASSERT_TRUE(larger) << larger.error;
  EXPECT_EQ(Centre(*larger.image), (std::array<int, 4>{0xF2, 0x54, 0x5B, 255}));
}

TEST(Pictures, SvgOwnSizeIsTheViewBoxElseTheWidthAndHeight) {
  Pictures pictures;
  for (const char* file : {"wide.svg", "sized.svg"}) {
    double width = 0, height = 0;
    ASSERT_TRUE(pictures.SvgOwnSize(TextFixtures() / file, width, height)) << file;
    EXPECT_DOUBLE_EQ(width / height, 2.0) << file;
    double uncachedWidth = 0, uncachedHeight = 0;
    ASSERT_TRUE(SvgOwnSize(TextFixtures() / file, uncachedWidth, uncachedHeight));
    EXPECT_EQ(std::pair(width, height), std::pair(uncachedWidth, uncachedHeight));
  }
  double width = 0, height = 0;
  EXPECT_FALSE(pictures.SvgOwnSize(TextFixtures() / "broken.svg", width, height));
}

TEST(Pictures, LoadsBitmapsPremultiplied) {
  std::string error;
  const Image image = LoadBitmap(TextFixtures() / "two-pixels.png", error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0xFF, 0xC9, 0x3C, 0xFF, 0x80, 0x80, 0x80, 0x80}));
}

TEST(Pictures, MissingPictureSuggestsTheNearestName) {
  Pictures pictures;
  const PictureResult missing = pictures.Get("dott.svg", TextFixtures(), 64, 64);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("\"dott.svg\""), std::string::npos) << missing.error;
  EXPECT_EQ(missing.suggestion, "dot.svg");
  EXPECT_EQ(pictures.Resolve("nothing-like-any-file-here.svg", TextFixtures()).suggestion, "");
  EXPECT_TRUE(pictures.Resolve("wide.svg", TextFixtures()).Found());
}

// A file found is not looked for on disk again until the cache is cleared; a name not found is looked for each time,
// so a file that appears is found.
TEST(Pictures, FilesFoundAreKeptUntilClearedAndMissingOnesLookedForAgain) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "pictures-found";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Pictures pictures;
  EXPECT_FALSE(pictures.Resolve("late.svg", folder).Found());
  std::filesystem::copy_file(TextFixtures() / "dot.svg", folder / "late.svg");
  EXPECT_TRUE(pictures.Resolve("late.svg", folder).Found());
  std::filesystem::remove(folder / "late.svg");
  EXPECT_TRUE(pictures.Resolve("late.svg", folder).Found());
  pictures.Clear();
  EXPECT_FALSE(pictures.Resolve("late.svg", folder).Found());
  std::filesystem::remove_all(folder);
}

TEST(Pictures, BadFilesAndSizesAreErrors) {
  Pictures pictures;
  const PictureResult broken = pictures.Get("broken.svg", TextFixtures(), 64, 64);
  EXPECT_FALSE(broken);
  EXPECT_NE(broken.error.find("broken.svg"), std::string::npos);
  EXPECT_FALSE(pictures.Get("dot.svg", TextFixtures(), 0, 64));
  EXPECT_FALSE(pictures.Get("dot.svg", TextFixtures(), 64, 100000));
  std::string error;
  EXPECT_TRUE(LoadBitmap(TextFixtures() / "dot.svg.missing", error).Empty());
  EXPECT_FALSE(error.empty());
}

class StockPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Pictures::StockFolder() / "carrot.svg")) GTEST_SKIP() << "stock pictures not unpacked";
  }
  Pictures pictures;
};

TEST_F(StockPictures, EmojiNamesResolveToTheStockFolder) {
  const PicturePath path = pictures.Resolve("emoji:carrot", "/nowhere");
  ASSERT_TRUE(path.Found()) << path.error;
  EXPECT_EQ(path.path, Pictures::StockFolder() / "carrot.svg");
  const PictureResult carrot = pictures.Get("emoji:carrot", "/nowhere", 256, 256);
  ASSERT_TRUE(carrot) << carrot.error;
  EXPECT_GT(testing::InkBounds(*carrot.image).Width(), 200);
}

TEST_F(StockPictures, MisspeltEmojiSuggestsTheStockName) {
  const PictureResult missing = pictures.Get("emoji:carot", "/nowhere", 64, 64);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.suggestion, "emoji:carrot");
  EXPECT_FALSE(pictures.Resolve("emoji:", "/nowhere").Found());
  EXPECT_FALSE(pictures.Resolve("emoji:../emoji/carrot", "/nowhere").Found());
}

}  // namespace
}  // namespace tessarel
