// The sound step of transitions and chains: a hook that the audio layer fills, and the game's switch for effects.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

/// Transitions name their sounds; the audio layer plays them. Until a player is set, sound steps are silent.
class TransitionSounds {
 public:
  using Player = std::function<void(std::string_view name, float volume)>;
  using NameList = std::function<std::vector<std::string>()>;

  /// Plays the named sound once at `volume` (0..1). Null: sound steps are silent.
  static void SetPlayer(Player player);
  /// The names that exist, so that a template naming another sound is an error where it is written. Null: names are
  /// not checked.
  static void SetNameList(NameList names);
  /// The player's switch for sound effects; when off, sound steps play nothing.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  /// Plays a sound step's sound, if sound effects are on and a player is set.
  static void Play(std::string_view name, float volume = 1);
  /// The known names, or none when they are not checked.
  static std::optional<std::vector<std::string>> KnownNames();
};

}  // namespace tessarel
