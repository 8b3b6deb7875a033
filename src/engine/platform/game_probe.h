// What a driver may learn from a running game, and the device changes it may make. The game fills these in; the driver
// never calls game logic through them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarel {

class Node;

/// One of the open level's own texts as the game shows it: its role ("question", "hint", "congratulation"), the text,
/// whether it stays whole in the box it is shown in at the smallest size that box allows, and how many of its
/// characters no font can draw.
struct ShownText {
  std::string role;
  std::string text;
  bool fits = true;
  int missingGlyphs = 0;
};

/// A script of the open level's: the name it is reported under and its commands.
struct ProbeScript {
  std::string name;
  std::string text;
};

struct GameProbe {
  /// "won", "failed" or "playing" for the open level; empty when no level is open.
  std::function<std::string()> levelState;
  /// The open level's solution script, when a level is open.
  std::function<std::optional<ProbeScript>()> levelSolution;
  /// The open level's question, hint and congratulation; empty when no level is open.
  std::function<std::vector<ShownText>()> levelTexts;
  /// The root of the open level's instance; null when no level is open.
  std::function<Node*()> levelRoot;
  /// The device's network comes and goes.
  std::function<void(bool online)> setOnline;
  /// The device's own clock moves (the player changes the date), by seconds.
  std::function<void(double seconds)> moveDeviceClock;
};

/// The probe of the running game.
GameProbe& Probe();

}  // namespace tessarel
