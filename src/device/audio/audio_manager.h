// The game's single entry to sound and haptics, with the player's three switches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/multicast.h"
#include "core/singletons/singleton_wrapper.h"
#include "device/haptics/vibrator.h"

namespace tessarel {

class GameAudioSource;

/// The game's clip names.
struct ClipNames {
  static constexpr std::string_view Bg1 = "Bg1";
  static constexpr std::string_view Click = "Click";
  static constexpr std::string_view Failure = "Failure";
  static constexpr std::string_view Success = "Success";
  static constexpr std::string_view WinPanelClap = "WinPanelClap";
  static constexpr std::string_view Pop = "Pop";
};

/// Keeps the music, sound-effect and vibration switches in the preferences ("PlayerPrefKeyMusic",
/// "PlayerPrefKeySound", "PlayerPrefKeyVibrate"; on by default), sets up the audio module from the template
/// "audio/SonvarAudioAdaptor" when its node starts, plays the music and the named effects, lets a level hold the music
/// back for a while, and forwards haptics. The effects switch also drives the transitions' sound steps and is
/// announced through SoundFxEvent. Main thread only.
class AudioManager final : public SingletonWrapper<AudioManager> {
 public:
  static void Describe(Type<AudioManager>& type);

  static constexpr std::string_view PrefMusic = "PlayerPrefKeyMusic";
  static constexpr std::string_view PrefSound = "PlayerPrefKeySound";
  static constexpr std::string_view PrefVibrate = "PlayerPrefKeyVibrate";

  /// Raised with the new state of the effects switch.
  static Multicast<bool>& SoundFxEvent() { return soundFxEvent_; }

  void Initialize(IBaseManagerService* managerService) override;
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  bool IsBgMusicOn() const { return music_; }
  void SetIsBgMusicOn(bool on);
  bool IsSfxOn() const { return sfx_; }
  void SetIsSfxOn(bool on);
  bool IsVibrationOn() const { return vibration_; }
  /// Switching on confirms with one heavy haptic.
  void SetIsVibrationOn(bool on);

  /// Starts or stops the music without touching its switch.
  void SetBgMusic(bool on);
  void PlaySfx(std::string_view clipName);
  void PlayBGMusic();
  void StopBGMusic();
  /// While music is on: holds it back until RemoveMusicBlock; switching music off clears the hold.
  void SetMusicBlock();
  void RemoveMusicBlock();
  bool IsMusicBlocked() const { return musicBlock_; }
  static void Vibrate(VibrationType type) { Vibrator::Vibrate(type); }
  bool CheckClip(std::string_view clipName) const;

  /// The music source is playing (tests and the debug panel).
  bool IsMusicPlaying() const;

 protected:
  void OnStart() override;

 private:
  void ApplySfx();
  void SetUpAudio();

  static inline Multicast<bool> soundFxEvent_;
  bool music_ = true;
  bool sfx_ = true;
  bool vibration_ = true;
  bool musicBlock_ = false;
  bool setUp_ = false;
  GameAudioSource* musicSource_ = nullptr;
  GameAudioSource* effectsSource_ = nullptr;
  std::vector<std::string> musicList_{std::string(ClipNames::Bg1)};
};

/// Gives a button its click sound and a scale pulse, written in templates as `ButtonSfxController: {}`.
class ButtonSfxController final : public Component {
 public:
  static void Describe(Type<ButtonSfxController>& type);

  float pulseAmount = 1.1f;
  bool resetOnEnable = true;
  bool playSoundOnClick = true;

  void PlayEffect();
  static void PlayEffect(Node& node, glm::vec2 startScale, bool playSound, float pulseAmount);
  static void PlayInactiveEffect(Node& node, glm::vec2 startScale, bool playSound, float pulseAmount);

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  glm::vec3 cachedScale_{1.0f};
  bool started_ = false;
};

/// Holds the music back while a level plays, written in its template as `LevelMusicBlock: {}`: set when the level
/// starts, lifted by Lift() at its final transition and, in any case, when the level goes (a skipped or left level
/// must not leave music off with its switch on).
class LevelMusicBlock final : public Component {
 public:
  static void Describe(Type<LevelMusicBlock>& type);
  void Lift();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool holding_ = false;
};

}  // namespace tessarel
