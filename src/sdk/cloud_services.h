// The cloud services the game uses, as installed for this run.
#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "sdk/auth.h"
#include "sdk/documents.h"
#include "sdk/realtime.h"

namespace tessarel::sdk {

/// A service that has work to do once a frame (delivering answers and events).
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void Update() = 0;
};

/// Holds the sign-in, document and realtime services for the run. The app (or a test) installs them once; the shipped
/// ones are the local stand-ins (sdk/local/local_cloud.h). Main thread only.
class CloudServices {
 public:
  struct Set {
    std::shared_ptr<IAuthService> auth;
    std::shared_ptr<IDocumentDatabase> documents;
    std::shared_ptr<IRealtimeDatabase> realtime;
    /// Called once a frame by CloudFrameSystem; may be empty.
    std::shared_ptr<FrameService> frame;
  };

  static void Install(Set services);
  static void Uninstall();
  static bool IsInstalled();

  /// Throw std::logic_error when nothing is installed.
  static IAuthService& Auth();
  static IDocumentDatabase& Documents();
  static IRealtimeDatabase& Realtime();

  /// Runs the installed services' frame work.
  static void Update();
};

/// The scene system that gives the cloud services their frame: scene.System<CloudFrameSystem>().
class CloudFrameSystem final : public SceneSystem {
 public:
  explicit CloudFrameSystem(Scene& /*scene*/) {}
  void Update() override { CloudServices::Update(); }
};

}  // namespace tessarel::sdk
