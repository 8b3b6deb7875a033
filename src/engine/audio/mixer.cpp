/*
 * Holds the groups as a flat list in which each one names its parent by index, and parameters that
 * point at groups the same way. Both lists only grow, so stored indexes stay valid. Volumes are
 * stored in decibels and become linear only when GroupGain walks from a group up to "Master".
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace tessarel {

float DecibelsToGain(float decibels) {
  // The negated test sends NaN to 0 as well. Above the limit, every 20 dB is a factor of 10: -20
  // gives 0.1 and 20 gives 10.
  if (!(decibels > Mixer::kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return Mixer::kSilentDecibels;
  // A gain of 0.00001 would be -100 dB and is raised to -80. There is no upper limit here;
  // SetFloat applies one.
  return std::max(Mixer::kSilentDecibels, 20.0f * std::log10(gain));
}

// "Master" takes index 0, which GroupGain falls back to, and its parent of -1 ends the walk there.
Mixer::Mixer() { groups_.push_back({"Master", -1}); }

Mixer Mixer::Standard() {
  Mixer mixer;
  mixer.AddGroup("Music");
  mixer.AddGroup("Effects");
  mixer.Expose("MasterVolume", "Master");
  mixer.Expose("MusicVolume", "Music");
  mixer.Expose("SfxVolume", "Effects");
  return mixer;
}

bool Mixer::AddGroup(std::string name, std::string_view parent) {
  const int parent_index = FindGroup(parent);
  // The parent must already exist, so its index is below the child's. That rules out cycles, and
  // GroupGain is sure to end.
  if (parent_index < 0 || FindGroup(name) >= 0) return false;
  groups_.push_back({std::move(name), parent_index});
  return true;
}

bool Mixer::HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }

std::vector<std::string> Mixer::GroupNames() const {
  std::vector<std::string> names;
  for (const Group& group : groups_) names.push_back(group.name);
  return names;
}

bool Mixer::Expose(std::string parameter, std::string_view group) {
  const int index = FindGroup(group);
  if (index < 0 || FindParameter(parameter)) return false;
  parameters_.push_back({std::move(parameter), index});
  return true;
}

bool Mixer::SetFloat(std::string_view parameter, float decibels) {
  const Parameter* found = FindParameter(parameter);
  if (!found) return false;
  // NaN would poison every gain below this group; it reads as silence, the safe end.
  if (std::isnan(decibels)) decibels = kSilentDecibels;
  groups_[found->group].decibels = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
  return true;
}

std::optional<float> Mixer::GetFloat(std::string_view parameter) const {
  const Parameter* found = FindParameter(parameter);
  if (!found) return std::nullopt;
  return groups_[found->group].decibels;
}

std::vector<std::string> Mixer::ParameterNames() const {
  std::vector<std::string> names;
  for (const Parameter& parameter : parameters_) names.push_back(parameter.name);
  return names;
}

float Mixer::GroupGain(std::string_view group) const {
  float gain = 1.0f;
  // FindGroup gives -1 for an unknown name, which max turns into 0, "Master". With "Effects" and
  // "Master" both at -20 dB the result is 0.1 * 0.1 = 0.01.
  for (int index = std::max(0, FindGroup(group)); index >= 0; index = groups_[index].parent)
    gain *= DecibelsToGain(groups_[index].decibels);
  return gain;
}

int Mixer::FindGroup(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

const Mixer::Parameter* Mixer::FindParameter(std::string_view name) const {
  for (const Parameter& parameter : parameters_)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

}  // namespace tessarel
