// Bringing the core to life in a host: the game and the driver launch the same way.
#pragma once

#include <functional>

namespace tessarel {

class Host;

/// Attaches the host's scene and life cycle as the game's runtime and its preferences, data folder and identity as
/// the game's storage, installs the asset store over the host's content, runs the load hooks that come before the first
/// scene, calls `showFirstScene`, then runs the hooks that come after it.
void LaunchCore(Host& host, const std::function<void()>& showFirstScene);

/// Lets go of the host's scene, life cycle and storage before the host goes.
void ShutDownCore();

/// The host of the running game, from LaunchCore to ShutDownCore; null otherwise (tests that attach their own scene).
Host* LaunchedHost();

}  // namespace tessarel
