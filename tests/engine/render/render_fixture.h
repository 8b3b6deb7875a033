// A headless GL context, a renderer and a small stand-in screen, with helpers to read colours at logical points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"

namespace tessarel::testing {

using Rgba = std::array<int, 4>;

/// The pixel of `image` under a point of a centred, y-up area `area` points in size (the logical screen by default).
inline Rgba At(const Image& image, glm::vec2 point, glm::vec2 area = {kScreenWidth, kScreenHeight}) {
  const int x = static_cast<int>((point.x / area.x + 0.5f) * image.width);
  const int y = static_cast<int>((0.5f - point.y / area.y) * image.height);
  const std::uint8_t* p = image.Row(std::clamp(y, 0, image.height - 1)) + std::clamp(x, 0, image.width - 1) * 4;
  return {p[0], p[1], p[2], p[3]};
}

/// Colours are compared with a little slack for rounding in the pipeline.
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int slack = 2) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(actual[i] - expected[i]) > slack) {
      return ::testing::AssertionFailure()
             << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3] << "), want ("
             << expected[0] << ", " << expected[1] << ", " << expected[2] << ", " << expected[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

/// A quad item centred at `centre` (logical points) of `size`.
inline DrawItem Quad(glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
  DrawItem item;
  item.world = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f)), glm::vec3(size, 1.0f));
  item.colour = colour;
  return item;
}

/// Draws into a 270 x 480 stand-in for the window: a quarter of a pixel per logical point.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = OffscreenContext::Create(error);
    ASSERT_TRUE(context_) << error;
    renderer_ = Renderer::Create(error);
    ASSERT_TRUE(renderer_) << error;
    surface_ = std::make_unique<RenderTarget>(270, 480, true);
    BeginFrame();
  }

  void TearDown() override {
    surface_.reset();
    renderer_.reset();
    context_.reset();
  }

  void BeginFrame() { renderer_->BeginFrame(ScreenLayout::Fit({270, 480}, {270, 480}, false), surface_.get()); }

  /// Draws a list through the screen camera (cleared to transparent) and reads the screen back.
  Image DrawScreen(const DrawList& list, Camera camera = Camera::Screen()) {
    renderer_->Draw(list, camera);
    return renderer_->ReadScreen();
  }

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<RenderTarget> surface_;
};

}  // namespace tessarel::testing
