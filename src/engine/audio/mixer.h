// Mixer groups: named buses that sources play into, each with a volume in decibels that scripts reach through exposed
// parameters ("MusicVolume", "SfxVolume").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

/// Converts decibels to a linear gain. At or below kSilentDecibels the gain is exactly 0.
float DecibelsToGain(float decibels);
/// Converts a linear gain to decibels; 0 (or less) gives kSilentDecibels.
float GainToDecibels(float gain);

/// A tree of groups under "Master". A group's gain is its own volume times that of every group above it.
///
/// Volumes are kept in decibels between kSilentDecibels (silent) and kLoudestDecibels. Exposed parameters are names for
/// group volumes; setting one is how game code turns music or effects up and down. Snapshots are only remembered by
/// name: nothing in the game blends between them.
class Mixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kLoudestDecibels = 20.0f;

  /// Only "Master", at 0 dB, with no exposed parameters.
  Mixer();
  /// "Master" with "Music" and "Effects" below it, exposed as "MasterVolume", "MusicVolume" and "SfxVolume".
  static Mixer Standard();

  /// Adds a group below `parent`. False (and nothing changes) when the name is taken or the parent is unknown.
  bool AddGroup(std::string name, std::string_view parent = "Master");
  bool HasGroup(std::string_view name) const;
  std::vector<std::string> GroupNames() const;

  /// Names the volume of `group` as `parameter`. False when the group is unknown or the parameter name is taken.
  bool Expose(std::string parameter, std::string_view group);
  /// Sets an exposed parameter in decibels, clamped to [kSilentDecibels, kLoudestDecibels]. False for an unknown name.
  bool SetFloat(std::string_view parameter, float decibels);
  /// The exposed parameter's value in decibels, or nothing for an unknown name.
  std::optional<float> GetFloat(std::string_view parameter) const;
  std::vector<std::string> ParameterNames() const;

  /// The linear gain of everything played into `group`; an unknown group plays as "Master".
  float GroupGain(std::string_view group) const;

  void SetSnapshot(std::string name) { snapshot_ = std::move(name); }
  const std::string& Snapshot() const { return snapshot_; }

 private:
  struct Group {
    std::string name;
    int parent;  // index into groups_, -1 for Master
    float decibels = 0.0f;
  };
  struct Parameter {
    std::string name;
    int group;
  };

  int FindGroup(std::string_view name) const;
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  std::string snapshot_ = "Snapshot";
};

}  // namespace tessarel
