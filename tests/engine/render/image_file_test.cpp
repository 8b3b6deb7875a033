/*
 * Writes small premultiplied images as PNG files and loads them back, then checks that a bad path,
 * a short buffer and an empty image are refused with an error text.
 */
#include "engine/render/image_file.h"

#include <gtest/gtest.h>

#include "engine/render/pictures.h"

namespace tessarel {
namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

TEST(PngFile, KeepsPremultipliedPixelsThroughARoundTrip) {
  Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {255, 0,  0,  255, 0,  64, 0, 128, 0, 0, 0, 0,  // top row: opaque red, half green, nothing
                  10,  20, 30, 255, 32, 32, 0, 64,  1, 1, 1, 255};
  std::string error;
  const std::string path = TempPath("round-trip.png");
  ASSERT_TRUE(WritePng(image, path, error)) << error;
  const Image loaded = LoadBitmap(path, error);
  ASSERT_EQ(loaded.width, 3) << error;
  ASSERT_EQ(loaded.height, 2);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // PNG stores straight alpha, so writing divides by alpha and loading multiplies again. A 32 at
    // alpha 64 becomes 127.5, is rounded, and may come back one off.
    EXPECT_NEAR(loaded.pixels[i], image.pixels[i], 1) << "byte " << i;
  }
}

TEST(PngFile, ReportsWhatItCannotWrite) {
  Image image;
  image.width = image.height = 2;
  // Sixteen bytes are exactly 2 x 2 pixels of four bytes, so the missing folder is the sole reason
  // to fail.
  image.pixels.assign(16, 255);
  std::string error;
  EXPECT_FALSE(WritePng(image, TempPath("no-such-folder/out.png"), error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;

  image.pixels.resize(8);  // shorter than 2 x 2 pixels
  error.clear();
  EXPECT_FALSE(WritePng(image, TempPath("short.png"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePng(Image{}, TempPath("empty.png"), error));
}

}  // namespace
}  // namespace tessarel
