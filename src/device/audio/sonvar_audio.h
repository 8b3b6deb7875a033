// The audio module: named clips played through a pool of reusable sources, and the volumes of the mixer's groups.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

/// One volume group: `audioGroup` is the mixer group; its name followed by "Volume" names both the mixer's exposed
/// volume and the preference that keeps it, in decibels.
struct AudioGroupSetting {
  std::string name;
  std::string audioGroup;
  float maxVolume = 0.0f;
  float volume = 0.0f;
  bool dontSetVolumeOnStart = false;

  static void Describe(Record<AudioGroupSetting>& record);

  float SliderValue() const;
  float MaxSliderValue() const;
  std::string ParameterName() const { return audioGroup + "Volume"; }
  /// Reads the stored volume (the mixer's, stored, when none is) and applies it unless told not to.
  void Init();
  /// `slider` is a linear gain in [0.0001, MaxSliderValue]; stored as 20 log10 decibels (0 dB as -0.05). Out of range
  /// is refused with an error.
  void SetVolume(float slider);
};

/// One registered clip: a sound of the game under a lookup name, with how it plays.
struct GameClip {
  std::string name;
  bool isPlayOneShot = false;
  std::string soundGroup;
  SoundName clip;
  bool isLoop = false;
  float volume = 1.0f;
  float pitch = 1.0f;

  static void Describe(Record<GameClip>& record);
  /// The mixer group its volume group plays into ("Effects" when the group is unknown).
  std::string MixerGroup() const;
};

/// One pooled source, on a node of its own under the module's root.
class GameAudioSource {
 public:
  GameAudioSource(Node& root, int number);

  const std::string& SourceName() const { return sourcesName; }
  bool IsInUse() const { return isInUse; }
  /// Plays the clip set last: a one-shot clip over what plays, another from its start.
  void PlayAudio();
  void PlayAudio(std::string_view clipName);
  /// False, changing nothing, for a clip that is not registered.
  bool SetClip(std::string_view clipName);
  void Stop();
  void Pause();
  void ReturnToPool();
  Node* node() const { return node_.Get(); }
  AudioSourceComponent* source() const { return source_.Get(); }
  const GameClip* currentClip() const { return currentClip_ ? &*currentClip_ : nullptr; }

  std::string sourcesName;
  bool isInUse = false;

 private:
  friend class SonvarAudio;
  Ref<Node> node_;
  Ref<AudioSourceComponent> source_;
  Ref<Node> restartParent_;
  std::optional<GameClip> currentClip_;
  bool playOneShot_ = false;
};

/// The single audio-system object. Sources are pooled: a request takes the first free one, and when all are busy the
/// pool doubles (up to its maximum; -1 is none). Fire-and-forget sounds go back to the pool when their clip ends. An
/// unknown clip plays nothing and takes no source. Main thread only.
class SonvarAudio {
 public:
  static SonvarAudio& GetInstance();

  /// Sets the main and group volumes from the preferences and makes the first sources under `root`.
  void Init(std::string mainMixer, std::vector<AudioGroupSetting> groups, int poolInitSize, int poolMaxSize,
            Node& root);
  void AddGameAudios(const std::vector<GameClip>& clips);

  float Volume() const { return volume_; }
  void SetMainVolume(float decibels);
  AudioGroupSetting* GetSetting(std::string_view groupName);
  const GameClip* GetClip(std::string_view clipName) const;

  GameAudioSource* GetAudioSource(std::string_view registerName = {});
  GameAudioSource* GetAudioSource(Node& parent, std::string_view registerName);
  GameAudioSource* FindSource(std::string_view registerName);
  void PlayAudio(std::string_view registerName);
  void PlayAudio(std::string_view registerName, std::string_view clipName);
  void SpawnAudioSource(std::string_view clipName);
  void SpawnAudioSource(std::string_view clipName, glm::vec3 position);

  void AddToSet(const std::string& setName, GameAudioSource* source);
  void RemovefromSet(std::string_view setName, GameAudioSource* source);
  const std::vector<GameAudioSource*>* GetSet(std::string_view setName);

  std::size_t PoolSize() const { return pool_.size(); }
  void CreatePool();

 private:
  GameAudioSource* FindFreeSource();
  void CreateSources(int count);

  float volume_ = 0.0f;
  std::string mainMixer_;
  std::vector<AudioGroupSetting> groups_;
  std::vector<std::unique_ptr<GameAudioSource>> pool_;
  std::vector<GameClip> clips_;
  std::map<std::string, std::vector<GameAudioSource*>, std::less<>> sets_;
  int poolInitSize_ = 0;
  int poolMaxSize_ = -1;
  Ref<Node> root_;
  int count_ = 0;
};

/// The set-up template's component: the clips, groups and pool sizes, handed to the module by Init().
class SonvarAudioAdaptor final : public Component {
 public:
  static void Describe(Type<SonvarAudioAdaptor>& type);
  void Init();

  std::string mainMixer = "Main";
  std::vector<GameClip> clips;
  std::vector<AudioGroupSetting> soundSetting;
  int soundPoolInitSize = 2;
  int soundPoolMaxSize = 8;
};

}  // namespace tessarel
