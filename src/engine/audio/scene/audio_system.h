// The scene's sound: which device plays, the effects and music switches, and one-shot sounds by name.
#pragma once

#include <string_view>

#include "engine/scene/scene.h"

namespace tessarel {

class AudioDevice;
class AudioSourceComponent;
class SoundLibrary;

/// Made by the scene on first use; the sound components use it.
///
/// The device is the host's, set once with SetDevice. Until one is set (tests, tools) sounds go to a private virtual
/// device: nothing is heard, but every sound is kept in its record and its clock follows the game's real time.
///
/// The switches are the game's settings "effects" and "music", for the whole process. A group that is switched off is
/// muted: its sources go on playing (and are recorded) at gain 0, so that nothing in the game waits differently for
/// a sound; switching the group on again makes what still plays heard. The "Music" group follows the music switch,
/// every other group the effects switch.
class AudioSystem final : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  /// The host's device, or null for the private virtual one. The device must outlive its use; sources made on the
  /// one before move over the next time they play.
  static void SetDevice(AudioDevice* device);
  /// For the owner of a device that is about to go: when it is the one in use, sounds go back to the private virtual
  /// device.
  static void ReleaseDevice(const AudioDevice& device);
  /// The device sounds play on now.
  static AudioDevice& Device();
  /// The sounds of the device in use.
  static SoundLibrary& Sounds();

  static void SetEffectsOn(bool on);
  static bool EffectsOn();
  static void SetMusicOn(bool on);
  static bool MusicOn();
  /// Whether sources of this mixer group are heard under the switches.
  static bool GroupOn(std::string_view group);

  /// Changes whenever SetDevice is called, so that sources can tell they were made on another device.
  static int DeviceGeneration();

  /// Advances the private device by the frame's real time; the host advances its own.
  void Update() override;

 private:
  friend class AudioSourceComponent;
  static void Register(AudioSourceComponent& source);
  static void Unregister(AudioSourceComponent& source);
};

/// Plays the named sound once into `group`, over whatever else plays. False, with a line in the log, when there is no
/// such sound; true (and silent) while the group is switched off.
bool PlaySound(std::string_view name, float volume = 1.0f, std::string_view group = "Effects");

}  // namespace tessarel
