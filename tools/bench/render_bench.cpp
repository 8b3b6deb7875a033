// Drawing cost: a screenful of textured quads, off screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tessarel {
namespace {

// Squares are 8 pixels wide: pixel (0, 0) is light, (255, shade, shade), and pixel (8, 0) is dark,
// (shade, shade, 255). Alpha is 255 throughout, so any see-through comes from the item's colour.
Image Checker(int size, std::uint8_t shade) {
  Image image;
  image.width = image.height = size;
  image.pixels.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = image.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = light ? 255 : shade;
      p[1] = shade;
      p[2] = light ? shade : 255;
      p[3] = 255;
    }
  }
  return image;
}

// 500 quads of 96 x 96 points in a 20 x 25 grid over the screen, eight textures, every third one half see-through.
DrawList FiveHundredQuads(const std::vector<Texture>& textures) {
  DrawList list;
  for (int i = 0; i < 500; ++i) {
    DrawItem item;
    const int column = i % 20;
    const int row = i / 20;
    // Columns run from -513 to 513 and rows from -930 to 918. The steps of 54 and 77 are smaller
    // than the 96-point quads, so neighbours overlap by 42 and 19 points.
    const glm::vec3 at(-513.0f + static_cast<float>(column) * 54.0f, -930.0f + static_cast<float>(row) * 77.0f, 0.0f);
    item.world = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(96.0f, 96.0f, 1.0f));
    // The item keeps a pointer into the vector, which must outlive the list and not reallocate.
    // With eight textures, consecutive items never share one.
    item.texture = &textures[i % textures.size()];
    item.colour = {1.0f, 1.0f, 1.0f, i % 3 == 0 ? 0.5f : 1.0f};
    list.Add(item);
  }
  return list;
}

void BM_DrawFiveHundredTexturedQuads(benchmark::State& state) {
  std::string error;
  auto context = OffscreenContext::Create(error);
  auto renderer = context ? Renderer::Create(error) : nullptr;
  if (!renderer) {
    // Reached when either the context or the renderer could not be created.
    state.SkipWithError(error.c_str());
    return;
  }
  {
    // This inner scope releases the surface and textures while the renderer and context still
    // exist.
    RenderTarget surface(1080, 1920, true);
    std::vector<Texture> textures;
    textures.reserve(8);
    // Shades run from 0 to 210, within a byte.
    for (int i = 0; i < 8; ++i) textures.emplace_back(Checker(64, static_cast<std::uint8_t>(i * 30)));
    const DrawList list = FiveHundredQuads(textures);
    const Camera camera = Camera::Screen();
    for (auto _ : state) {
      renderer->BeginFrame(ScreenLayout::Exact(), &surface);
      renderer->Draw(list, camera);
      renderer->Finish();
    }
    state.counters["items"] = renderer->LastDrawCount();
  }
  renderer.reset();
}

BENCHMARK(BM_DrawFiveHundredTexturedQuads)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarel
