// What a driver may learn from a running game, and the device changes it may make. The game fills these in; the driver
// never calls game logic through them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tessarel {

struct GameProbe {
  /// "won", "failed" or "playing" for the open level; empty when no level is open.
  std::function<std::string()> levelState;
  /// The open level's solution script, when a level is open.
  std::function<std::optional<std::filesystem::path>()> levelSolution;
  /// The device's network comes and goes.
  std::function<void(bool online)> setOnline;
  /// The device's own clock moves (the player changes the date), by seconds.
  std::function<void(double seconds)> moveDeviceClock;
};

/// The probe of the running game.
GameProbe& Probe();

}  // namespace tessarel
