#include "engine/render/image_file.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <fstream>

namespace tessarel {
namespace {

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

TEST(ImageFile, PngKeepsPremultipliedPixelsThroughARoundTrip) {
  Image image;
  image.width = 3;
  image.height = 2;
  image.pixels = {255, 0,  0,  255, 0,  64, 0, 128, 0, 0, 0, 0,  // top row: opaque red, half green, nothing
                  10,  20, 30, 255, 32, 32, 0, 64,  1, 1, 1, 255};
  std::string error;
  const std::string path = TempPath("round-trip.png");
  ASSERT_TRUE(WritePng(image, path, error)) << error;
  const auto loaded = LoadImageFile(path, error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->width, 3);
  ASSERT_EQ(loaded->height, 2);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    EXPECT_NEAR(loaded->pixels[i], image.pixels[i], 1) << "byte " << i;
  }
}

TEST(ImageFile, LoadsJpegOpaqueAndTheRightWayUp) {
  // A JPEG made here: white on top, black below.
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16 * 3; ++x) pixels[y * stride + x] = y < 8 ? 255 : 0;
  }
  const std::string path = TempPath("picture.jpg");
  ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "jpeg", nullptr, "quality", "100", nullptr));
  g_object_unref(pixbuf);

  std::string error;
  const auto loaded = LoadImageFile(path, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 16);
  EXPECT_NEAR(loaded->Row(2)[0], 255, 4);
  EXPECT_NEAR(loaded->Row(13)[0], 0, 4);
  EXPECT_EQ(loaded->Row(13)[3], 255);
}

TEST(ImageFile, ReportsWhatItCannotDo) {
  std::string error;
  EXPECT_FALSE(LoadImageFile(TempPath("absent.png"), error));
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;

  const std::string garbage = TempPath("garbage.png");
  std::ofstream(garbage) << "not a picture at all";
  error.clear();
  EXPECT_FALSE(LoadImageFile(garbage, error));
  EXPECT_FALSE(error.empty());

  Image image;
  image.width = image.height = 2;
  image.pixels.assign(16, 255);
  error.clear();
  EXPECT_FALSE(WritePng(image, TempPath("no-such-folder/out.png"), error));
  EXPECT_FALSE(error.empty());

  image.pixels.resize(8);  // shorter than 2 x 2 pixels
  error.clear();
  EXPECT_FALSE(WritePng(image, TempPath("short.png"), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tessarel
