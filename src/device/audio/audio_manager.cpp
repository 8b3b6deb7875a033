/*
 * Keeps the three switches, plays music and effects through two pooled sources, and lets buttons
 * and levels drive them. Initialize reads the stored switches and passes them on; OnStart then
 * loads the audio template, borrows the sources and starts the music if its switch is on. While
 * the source pointers are null, the play calls do nothing. Button effects reach PlaySfx through
 * ButtonSfxController, and LevelMusicBlock pairs a hold on the music with its release.
 */
#include "device/audio/audio_manager.h"

#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/ui/ui_extensions.h"
#include "device/audio/sonvar_audio.h"
#include "engine/audio/scene/audio_system.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(AudioManager);
TESSAREL_REGISTER(ButtonSfxController);
TESSAREL_REGISTER(LevelMusicBlock);

void AudioManager::Describe(Type<AudioManager>&) {}

namespace {

bool ReadSwitch(std::string_view key) {
  return !AppStorage::IsAttached() || PreferencesExt::GetBool(AppStorage::preferences(), key, true);
}

void WriteSwitch(std::string_view key, bool on) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), key, on);
  AppStorage::preferences().Flush();
}

}  // namespace

void AudioManager::Initialize(IBaseManagerService*) {
  music_ = ReadSwitch(PrefMusic);
  sfx_ = ReadSwitch(PrefSound);
  vibration_ = ReadSwitch(PrefVibrate);
  ApplySfx();
  Vibrator::SetEnabled(vibration_);
  AudioSystem::SetMusicOn(music_);
}

void AudioManager::WhenReady(std::function<void(InitializationResult)> callback) {
  if (callback) callback(InitializationResult::Initialized);
}

void AudioManager::OnStart() { SetUpAudio(); }

void AudioManager::SetUpAudio() {
  if (setUp_) return;
  // Set before the attempt, so a failed load is not tried again. The early return below then
  // leaves both sources null, which PlaySfx and PlayBGMusic check for.
  setUp_ = true;
  try {
    std::unique_ptr<Node> copy = TemplateLibrary::Instance().Instantiate(scene(), "audio/SonvarAudioAdaptor");
    Node& adopted = node().Adopt(std::move(copy));
    // Init registers the clips and builds the pool, so it has to come before the clip check and
    // the source requests below.
    if (auto* adaptor = adopted.Get<SonvarAudioAdaptor>()) adaptor->Init();
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, std::string("The audio set-up could not be loaded: ") + error.what());
    return;
  }
  SonvarAudio& audio = SonvarAudio::GetInstance();
  std::erase_if(musicList_, [&](const std::string& name) { return !audio.GetClip(name); });
  if (!musicList_.empty()) musicSource_ = audio.GetAudioSource(node(), "");
  effectsSource_ = audio.GetAudioSource(node(), "");
  SetBgMusic(music_);
}

void AudioManager::ApplySfx() {
  AudioSystem::SetEffectsOn(sfx_);
  if (soundFxEvent_.Count() > 0) soundFxEvent_.Raise(sfx_);
}

void AudioManager::SetIsBgMusicOn(bool on) {
  music_ = on;
  WriteSwitch(PrefMusic, on);
  // Music switched off and on again during a level plays at once; the level's later Lift then
  // finds no hold and does not restart the track.
  if (!on) musicBlock_ = false;
  AudioSystem::SetMusicOn(on);
  SetBgMusic(on);
}

void AudioManager::SetIsSfxOn(bool on) {
  sfx_ = on;
  WriteSwitch(PrefSound, on);
  ApplySfx();
}

void AudioManager::SetIsVibrationOn(bool on) {
  vibration_ = on;
  WriteSwitch(PrefVibrate, on);
  Vibrator::SetEnabled(on);
  if (on) Vibrator::Vibrate(VibrationType::Heavy);
}

void AudioManager::SetBgMusic(bool on) {
  if (on) {
    PlayBGMusic();
  } else {
    StopBGMusic();
  }
}

// All effects share one source, so a clip that is not one-shot cuts off the effect before it.
void AudioManager::PlaySfx(std::string_view clipName) {
  if (!sfx_ || !effectsSource_ || !CheckClip(clipName)) return;
  effectsSource_->PlayAudio(clipName);
}

void AudioManager::PlayBGMusic() {
  if (musicList_.empty() || !musicSource_) return;
  // The index relies on Range leaving out its upper bound: one track gives Range(0, 1) and index
  // 0.
  const auto pick = GlobalRandom().Range(0, static_cast<int>(musicList_.size()));
  musicSource_->PlayAudio(musicList_[static_cast<std::size_t>(pick)]);
}

void AudioManager::StopBGMusic() {
  if (musicList_.empty() || !musicSource_) return;
  musicSource_->Stop();
}

// The hold is a flag, not a count: the first release ends it, whoever set it.
void AudioManager::SetMusicBlock() {
  if (!music_) return;
  musicBlock_ = true;
  StopBGMusic();
}

void AudioManager::RemoveMusicBlock() {
  if (!musicBlock_ || !music_) return;
  musicBlock_ = false;
  PlayBGMusic();
}

bool AudioManager::CheckClip(std::string_view clipName) const {
  return SonvarAudio::GetInstance().GetClip(clipName) != nullptr;
}

bool AudioManager::IsMusicPlaying() const {
  return musicSource_ && musicSource_->source() && musicSource_->source()->IsPlaying();
}

void ButtonSfxController::Describe(Type<ButtonSfxController>& type) {
  type.Field("pulseAmount", &ButtonSfxController::pulseAmount);
  type.Field("resetOnEnable", &ButtonSfxController::resetOnEnable);
  type.Field("playSoundOnClick", &ButtonSfxController::playSoundOnClick);
}

void ButtonSfxController::OnStart() {
  started_ = true;
  cachedScale_ = node().localScale();
  if (auto* button = node().Get<ui::Button>()) button->clicked.Add(this, &ButtonSfxController::PlayEffect);
}

void ButtonSfxController::OnEnable() {
  // Before OnStart cachedScale_ is still 1 on each axis, and restoring it would overwrite the
  // scale the node came with.
  if (started_ && resetOnEnable) node().SetLocalScale(cachedScale_);
}

void ButtonSfxController::PlayEffect() { PlayEffect(node(), glm::vec2(cachedScale_), playSoundOnClick, pulseAmount); }

namespace {
AudioManager* TheAudioManager() { return GameRuntime::IsAttached() ? AudioManager::Instance() : nullptr; }

// Callers give x and y; z stays the node's own. With 0.2 seconds and 1.1 the node grows by a tenth
// in 0.1 seconds and shrinks back in the next 0.1. Without a controller on the node, the scene
// runs the routine.
void Pulse(Node& node, glm::vec2 startScale, float duration, float pulseAmount) {
  Component* owner = nullptr;
  if (auto* controller = node.Get<ButtonSfxController>()) owner = controller;
  const glm::vec3 start(startScale, node.localScale().z);
  if (owner) {
    owner->Run(UIExtensions::ScalePulse(node, start, duration, pulseAmount));
  } else {
    node.scene().routines().Start(UIExtensions::ScalePulse(node, start, duration, pulseAmount));
  }
}
}  // namespace

void ButtonSfxController::PlayEffect(Node& node, glm::vec2 startScale, bool playSound, float pulseAmount) {
  if (playSound) {
    if (AudioManager* audio = TheAudioManager()) audio->PlaySfx(ClipNames::Click);
  }
  Pulse(node, startScale, 0.2f, pulseAmount);
}

void ButtonSfxController::PlayInactiveEffect(Node& node, glm::vec2 startScale, bool playSound, float pulseAmount) {
  if (playSound) {
    if (AudioManager* audio = TheAudioManager()) audio->PlaySfx(ClipNames::Failure);
  }
  Pulse(node, startScale, 0.1f, pulseAmount);
}

void LevelMusicBlock::Describe(Type<LevelMusicBlock>& type) { type.Operation("Lift", &LevelMusicBlock::Lift); }

void LevelMusicBlock::OnStart() {
  if (!GameRuntime::IsAttached()) return;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetMusicBlock();
    // Read back, not assumed: with music off SetMusicBlock makes no hold, and this level then has
    // nothing to lift.
    holding_ = audio->IsMusicBlocked();
  }
}

void LevelMusicBlock::Lift() {
  if (!holding_) return;
  // Cleared first, so the Lift from OnDestroy does nothing after an earlier one.
  holding_ = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->RemoveMusicBlock();
}

void LevelMusicBlock::OnDestroy() { Lift(); }

}  // namespace tessarel
