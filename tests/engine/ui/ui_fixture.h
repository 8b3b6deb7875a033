// A scene with a full-screen canvas, its render system, and pictures of it taken off screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/clock.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "engine/ui/render_system.h"
#include "fixtures_folder.h"

namespace tessarel::testing {

/// The folder holding this suite's pictures, as templates name it below the content root.
inline constexpr const char* kUiFolder = "fixtures";

inline std::filesystem::path UiContentRoot() {
  return std::filesystem::path(tessarel::testing::FixturesFolder()).parent_path() / "engine" / "ui";
}

/// The pixel of a 1080 x 1920 screen picture under a point in scene units (origin bottom-left, y up).
inline Rgba PixelAt(const Image& screen, glm::vec2 point) {
  return At(screen, point - glm::vec2(kScreenWidth, kScreenHeight) * 0.5f);
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock().Reset();
    TemplateLibrary::SetInstance(&library);
    canvas = &scene.CreateRoot("Canvas");
    canvas->MakeRect();
    canvas->SetSize({kScreenWidth, kScreenHeight});
    canvas->SetLocalPosition({kScreenWidth / 2, kScreenHeight / 2, 0});
  }

  void TearDown() override {
    render.ReleaseTextures();
    TemplateLibrary::SetInstance(nullptr);
  }

  /// A rectangle child of `parent`, centred at `at` of its parent's centre, `size` big.
  static Node& Box(Node& parent, std::string name, glm::vec2 at, glm::vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    node.MakeRect();
    node.SetSize(size);
    node.SetAnchoredPosition(at);
    return node;
  }

  /// Builds template text under the canvas.
  Node& Build(const std::string& yaml) {
    auto built = library.Instantiate(scene, ParseYaml(yaml, "test.yaml"), kUiFolder);
    return canvas->Adopt(std::move(built));
  }

  void Frame() {
    scene.Update(1.0 / 60);
    scene.EndFrame();
  }

  /// A frame, then a picture of it.
  Image Shot() {
    Frame();
    if (!renderer) {
      std::string error;
      context = OffscreenContext::Create(error);
      if (context) renderer = Renderer::Create(error);
      if (!renderer) ADD_FAILURE() << error;
    }
    return renderer ? render.Picture(*renderer) : Image{};
  }

  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Renderer> renderer;
  TemplateLibrary library{UiContentRoot()};
  Scene scene;
  ui::RenderSystem& render = scene.System<ui::RenderSystem>();
  Node* canvas = nullptr;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};

}  // namespace tessarel::testing
