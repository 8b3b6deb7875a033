/*
 * Plays registered clips through a growing pool of sources and keeps the volumes of the mixer
 * groups in the preferences. The adaptor hands its template data to the one SonvarAudio object,
 * which sets the volumes, builds the pool under the adaptor's node and then takes the clips. A
 * caller either borrows a source and plays clips on it, or spawns a sound whose source goes back
 * by itself after the clip's length. Clips, groups and sources are all found by name, and the
 * first match wins.
 */
#include "device/audio/sonvar_audio.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scene/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"

namespace tessarel {

TESSAREL_REGISTER(SonvarAudioAdaptor);

namespace {

// Marks a volume that was never stored. SetVolume writes nothing below about -80 dB, so the two
// cannot be confused.
constexpr float kUnset = -300.0f;
constexpr std::string_view kMainVolume = "MainVolume";

Mixer& TheMixer() { return AudioSystem::Device().GetMixer(); }

float GetFloat(std::string_view name, float fallback) {
  if (!AppStorage::IsAttached()) return fallback;
  return static_cast<float>(AppStorage::preferences().GetFloat(name, fallback));
}

void SaveFloat(std::string_view name, float value) {
  if (!AppStorage::IsAttached()) return;
  AppStorage::preferences().SetFloat(name, value);
  AppStorage::preferences().Flush();
}

// A group the mixer lacks is made below Master, and its volume exposed, so that the template decides the groups.
void EnsureGroup(const std::string& group, const std::string& parameter) {
  Mixer& mixer = TheMixer();
  if (group != "Master" && !mixer.HasGroup(group)) mixer.AddGroup(group);
  // GetFloat gives an empty result for a parameter that is not exposed, so one that exists already
  // is left as it is.
  if (!mixer.GetFloat(parameter)) mixer.Expose(parameter, group);
}

Routine ReturnWhenDone(GameAudioSource* source, Ref<Node> node, double seconds) {
  co_await Seconds(seconds);
  // The node is tested before the raw source pointer is touched: a new Init destroys the nodes
  // together with their sources, and the pointer is then dead.
  if (node && source->IsInUse()) source->ReturnToPool();
}

}  // namespace

void AudioGroupSetting::Describe(Record<AudioGroupSetting>& record) {
  record.Field("name", &AudioGroupSetting::name)
      .Field("audioGroup", &AudioGroupSetting::audioGroup)
      .Field("maxVolume", &AudioGroupSetting::maxVolume)
      .Field("volume", &AudioGroupSetting::volume)
      .Field("dontSetVolumeOnStart", &AudioGroupSetting::dontSetVolumeOnStart);
}

// Turns decibels back into the linear gain that SetVolume takes: 0 dB gives 1, -20 dB gives 0.1.
float AudioGroupSetting::SliderValue() const { return std::pow(10.0f, volume / 20.0f); }
float AudioGroupSetting::MaxSliderValue() const { return std::pow(10.0f, maxVolume / 20.0f); }

void AudioGroupSetting::Init() {
  EnsureGroup(audioGroup, ParameterName());
  const float stored = GetFloat(ParameterName(), kUnset);
  if (stored == kUnset) {
    volume = TheMixer().GetFloat(ParameterName()).value_or(0.0f);
    // Saved at once, so the next start finds a stored value and no longer asks the mixer.
    SaveFloat(ParameterName(), volume);
  } else {
    volume = stored;
  }
  if (!dontSetVolumeOnStart) TheMixer().SetFloat(ParameterName(), volume);
}

void AudioGroupSetting::SetVolume(float slider) {
  // The lower bound keeps the logarithm finite: 0.0001 gives -80 dB, while 0 would give minus
  // infinity. With maxVolume at 0 the upper bound is 1.
  if (slider < 0.0001f || slider > MaxSliderValue()) {
    Log(LogSeverity::Error, "Volume slider data out of bound. slider valume must be [0.0001, MaxSliderValue].");
    return;
  }
  volume = 20.0f * std::log10(slider);
  // A slider at 1 gives exactly 0 dB and is kept as -0.05, which SliderValue later reads back as
  // about 0.994.
  if (volume == 0.0f) volume = -0.05f;
  TheMixer().SetFloat(ParameterName(), volume);
  SaveFloat(ParameterName(), volume);
}

void GameClip::Describe(Record<GameClip>& record) {
  record.Field("name", &GameClip::name)
      .Field("isPlayOneShot", &GameClip::isPlayOneShot)
      .Field("soundGroup", &GameClip::soundGroup)
      .Field("clip", &GameClip::clip)
      .Field("isLoop", &GameClip::isLoop)
      .Field("volume", &GameClip::volume)
      .Field("pitch", &GameClip::pitch);
}

// soundGroup is matched against the setting's own name; the mixer group that comes back is the
// setting's audioGroup, which may differ.
std::string GameClip::MixerGroup() const {
  if (const AudioGroupSetting* setting = SonvarAudio::GetInstance().GetSetting(soundGroup)) return setting->audioGroup;
  return "Effects";
}

GameAudioSource::GameAudioSource(Node& root, int number) {
  Node& node = root.AddChild("Game Audio Source " + std::to_string(number));
  auto& source = node.Add<AudioSourceComponent>();
  source.playOnEnable = false;
  // A source stays disabled until PlayAudio enables it; Stop, Pause and ReturnToPool disable it
  // again.
  source.SetEnabled(false);
  node_ = &node;
  source_ = &source;
  restartParent_ = &root;
}

bool GameAudioSource::SetClip(std::string_view clipName) {
  const GameClip* clip = SonvarAudio::GetInstance().GetClip(clipName);
  if (!clip || !source_) return false;
  // A copy, so the source keeps its clip even when clips_ is refilled or its storage moves.
  currentClip_ = *clip;
  playOneShot_ = clip->isPlayOneShot;
  AudioSourceComponent& source = *source_;
  source.SetGroup(clip->MixerGroup());
  // A one-shot clip is named when it is played, so the source's own clip is left alone here.
  if (!playOneShot_) source.SetClip(clip->clip.name);
  source.SetLoop(clip->isLoop);
  source.SetVolume(clip->volume);
  source.SetPitch(clip->pitch);
  return true;
}

void GameAudioSource::PlayAudio() {
  if (!source_ || !currentClip_) return;
  source_->SetEnabled(true);
  if (playOneShot_) {
    source_->PlayOneShot(currentClip_->clip.name, currentClip_->volume);
  } else {
    source_->Stop();
    source_->Play();
  }
}

// An unknown name leaves the source as it was, and a sound already playing goes on.
void GameAudioSource::PlayAudio(std::string_view clipName) {
  if (SetClip(clipName)) PlayAudio();
}

void GameAudioSource::Stop() {
  if (!source_) return;
  source_->Stop();
  source_->SetEnabled(false);
}

void GameAudioSource::Pause() {
  if (!source_) return;
  source_->Pause();
  source_->SetEnabled(false);
}

// Besides freeing the source, this moves its node from the borrower back under the module's root
// and clears the offset it was played at.
void GameAudioSource::ReturnToPool() {
  isInUse = false;
  if (source_) source_->SetEnabled(false);
  if (node_ && restartParent_) {
    node_->SetParent(restartParent_.Get(), false);
    node_->SetLocalPosition(glm::vec3(0));
    node_->SetWorldRotation(restartParent_->WorldRotation());
  }
}

SonvarAudio& SonvarAudio::GetInstance() {
  static SonvarAudio instance;
  return instance;
}

// Clears the clips, so AddGameAudios has to follow each call. Source, clip and group pointers
// obtained earlier must not be used after a second set-up.
void SonvarAudio::Init(std::string mainMixer, std::vector<AudioGroupSetting> groups, int poolInitSize, int poolMaxSize,
                       Node& root) {
  mainMixer_ = std::move(mainMixer);
  groups_ = std::move(groups);
  poolInitSize_ = poolInitSize;
  poolMaxSize_ = poolMaxSize;
  // Needed before CreatePool below, because CreateSources makes nothing without a root.
  root_ = &root;
  EnsureGroup("Master", mainMixer_ + "Volume");
  volume_ = GetFloat(kMainVolume, -0.05f);
  TheMixer().SetFloat(mainMixer_ + "Volume", volume_);
  // A second set-up starts a new pool; the old sources' nodes go with it, so their delayed returns end.
  for (const auto& source : pool_)
    if (Node* node = source->node()) node->Destroy();
  pool_.clear();
  // The sets hold raw pointers into the pool, so they have to be emptied along with it.
  sets_.clear();
  for (AudioGroupSetting& group : groups_) group.Init();
  clips_.clear();
  CreatePool();
}

// Appends without looking for duplicates: GetClip returns the first match, so the earlier clip of
// two with one name is played. Growth may move the list, so clip pointers should not be kept
// across this call.
void SonvarAudio::AddGameAudios(const std::vector<GameClip>& clips) {
  clips_.insert(clips_.end(), clips.begin(), clips.end());
}

void SonvarAudio::SetMainVolume(float decibels) {
  volume_ = decibels;
  TheMixer().SetFloat(mainMixer_ + "Volume", decibels);
  SaveFloat(mainMixer_ + "Volume", decibels);
}

AudioGroupSetting* SonvarAudio::GetSetting(std::string_view groupName) {
  for (AudioGroupSetting& group : groups_)
    if (group.name == groupName) return &group;
  return nullptr;
}

const GameClip* SonvarAudio::GetClip(std::string_view clipName) const {
  for (const GameClip& clip : clips_)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

void SonvarAudio::CreatePool() { CreateSources(poolInitSize_); }

void SonvarAudio::CreateSources(int count) {
  if (!root_) return;
  // Each source is allocated on its own, so pointers already handed out stay valid when the pool
  // grows. count_ is not reset by Init, so node numbers are not used twice.
  for (int i = 0; i < count; ++i) pool_.push_back(std::make_unique<GameAudioSource>(*root_, count_++));
}

// Leaves isInUse false; the caller must set it before asking again, or it gets the same source
// twice. With a maximum of 8, a busy pool of 2 grows to 4 and then 8, after which the result is
// null. An empty pool doubles to 0 and gives null too, so the initial size has to be at least 1.
GameAudioSource* SonvarAudio::FindFreeSource() {
  for (const auto& source : pool_)
    if (!source->IsInUse()) return source.get();
  const auto current = static_cast<int>(pool_.size());
  int target = current * 2;
  if (poolMaxSize_ != -1) target = std::min(target, poolMaxSize_);
  if (target <= current) return nullptr;
  CreateSources(target - current);
  for (std::size_t i = static_cast<std::size_t>(current); i < pool_.size(); ++i)
    if (!pool_[i]->IsInUse()) return pool_[i].get();
  return nullptr;
}

GameAudioSource* SonvarAudio::GetAudioSource(std::string_view registerName) {
  return root_ ? GetAudioSource(*root_, registerName) : nullptr;
}

// Lends a source until its holder calls ReturnToPool. Its node moves under the given parent, so
// the sound follows that node. Null when every source is busy and the pool is at its maximum.
GameAudioSource* SonvarAudio::GetAudioSource(Node& parent, std::string_view registerName) {
  GameAudioSource* source = FindFreeSource();
  if (!source) return nullptr;
  source->isInUse = true;
  source->sourcesName = std::string(registerName);
  if (Node* node = source->node()) {
    node->SetParent(&parent, false);
    node->SetLocalPosition(glm::vec3(0));
    node->SetWorldRotation(parent.WorldRotation());
  }
  return source;
}

GameAudioSource* SonvarAudio::FindSource(std::string_view registerName) {
  for (const auto& source : pool_)
    if (source->SourceName() == registerName) return source.get();
  return nullptr;
}

// Repeats the clip last set on the source; one that never had a clip stays silent.
void SonvarAudio::PlayAudio(std::string_view registerName) {
  if (GameAudioSource* source = FindSource(registerName)) source->PlayAudio();
}

void SonvarAudio::PlayAudio(std::string_view registerName, std::string_view clipName) {
  if (GameAudioSource* source = FindSource(registerName)) source->PlayAudio(clipName);
}

void SonvarAudio::SpawnAudioSource(std::string_view clipName) {
  SpawnAudioSource(clipName, root_ ? root_->WorldPosition() : glm::vec3(0));
}

void SonvarAudio::SpawnAudioSource(std::string_view clipName, glm::vec3 position) {
  // An unknown clip has nothing to play, so it takes no source either.
  if (!GetClip(clipName)) return;
  GameAudioSource* source = FindFreeSource();
  if (!source || !source->SetClip(clipName)) return;
  // Marked only after SetClip has succeeded, so an early return leaves the source free.
  source->isInUse = true;
  if (Node* node = source->node()) node->SetWorldPosition(position);
  source->PlayAudio();
  const double length = source->source() ? source->source()->clipLength() : 0.0;
  if (GameRuntime::IsAttached()) {
    GameRuntime::scene().routines().Start(ReturnWhenDone(source, Ref<Node>(source->node()), length));
  }
}

// The set is made on first use. It does not own its sources.
void SonvarAudio::AddToSet(const std::string& setName, GameAudioSource* source) { sets_[setName].push_back(source); }

void SonvarAudio::RemovefromSet(std::string_view setName, GameAudioSource* source) {
  const auto it = sets_.find(setName);
  if (it == sets_.end()) {
    Log(LogSeverity::Error, std::string(setName) + " does not exist.");
    return;
  }
  // Removes one entry, so a source added twice stays in the set once.
  if (const auto found = std::find(it->second.begin(), it->second.end(), source); found != it->second.end())
    it->second.erase(found);
}

// The result points to the live list, so later additions and removals show through it.
const std::vector<GameAudioSource*>* SonvarAudio::GetSet(std::string_view setName) {
  const auto it = sets_.find(setName);
  if (it == sets_.end()) {
    Log(LogSeverity::Error, std::string(setName) + " does not exist.");
    return nullptr;
  }
  return &it->second;
}

void SonvarAudioAdaptor::Describe(Type<SonvarAudioAdaptor>& type) {
  type.Field("mainMixer", &SonvarAudioAdaptor::mainMixer);
  type.Field("clips", &SonvarAudioAdaptor::clips);
  type.Field("soundSetting", &SonvarAudioAdaptor::soundSetting);
  type.Field("soundPoolInitSize", &SonvarAudioAdaptor::soundPoolInitSize);
  type.Field("soundPoolMaxSize", &SonvarAudioAdaptor::soundPoolMaxSize);
}

void SonvarAudioAdaptor::Init() {
  SonvarAudio& audio = SonvarAudio::GetInstance();
  // Init empties the clip list, so the clips are added after it. The adaptor's own node becomes
  // the root of the pool.
  audio.Init(mainMixer, soundSetting, soundPoolInitSize, soundPoolMaxSize, node());
  audio.AddGameAudios(clips);
}

}  // namespace tessarel
