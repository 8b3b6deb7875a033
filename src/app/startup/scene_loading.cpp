/*
 * Builds one scene off to the side and swaps it in on request. Step has to be called twice, once
 * to start and once to build, before Activate has a scene to show. A successful build waits in
 * built_ until Activate moves it under a new canvas.
 */
#include "app/startup/scene_loading.h"

#include <exception>

#include "core/logging/logger.h"
#include "core/runtime/game_runtime.h"
#include "engine/render/screen_layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace tessarel {

std::string SceneTemplate(int buildIndex) { return buildIndex == 0 ? "scenes/Bootstrap" : "scenes/Main"; }

SceneLoadOperation::SceneLoadOperation(int buildIndex) : buildIndex_(buildIndex) {}

// Defined here because the header only forward-declares Node, and destroying built_ needs the
// complete type.
SceneLoadOperation::~SceneLoadOperation() = default;

void SceneLoadOperation::Step() {
  if (isDone_ || built_) return;
  // The first look only starts the load, as a background load has nothing to show at once.
  if (!started_) {
    started_ = true;
    return;
  }
  try {
    built_ = TemplateLibrary::Instance().Instantiate(GameRuntime::scene(), SceneTemplate(buildIndex_));
  } catch (const std::exception& e) {
    Logging::GetLogger("SceneLoadOperation").Error(std::string("The scene cannot be built: ") + e.what());
    isDone_ = true;
  }
  // Like a background load that waits to be activated.
  progress_ = 0.9f;
}

void SceneLoadOperation::Activate() {
  if (!allowSceneActivation || activated_) return;
  activated_ = true;
  isDone_ = true;
  progress_ = 1.0f;
  if (!built_) return;
  // Unloading comes before the canvas is created, so that the new canvas is not among the objects
  // removed.
  GameRuntime::UnloadScene();
  Node& canvas = GameRuntime::scene().CreateRoot("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({kScreenWidth, kScreenHeight});
  canvas.SetLocalPosition({kScreenWidth / 2, kScreenHeight / 2, 0});
  canvas.Adopt(std::move(built_));
}

}  // namespace tessarel
