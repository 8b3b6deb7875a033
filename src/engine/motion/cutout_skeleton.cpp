/*
 * Plays keyed animations on a few numbered tracks and works out a pose for each part. Build
 * resolves the description once into animations whose channels hold part indices and pointers to
 * curves. Update then advances each track's time, collects the events passed on the way in fired_,
 * and rebuilds the poses from the setup pose with the tracks laid over it in order. SetAnimation
 * and ClearTrack rebuild the poses too, so they are current without waiting for an Update.
 */
#include "engine/motion/cutout_skeleton.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/motion/name_match.h"
#include "engine/platform/log.h"

namespace tessarel::motion {
namespace {

// Indexed by the value of PartChannel, and ParsePartChannel casts the index back, so the order
// must match the enumerators.
constexpr std::array<std::string_view, 6> kChannelNames = {"X", "Y", "Rotation", "ScaleX", "ScaleY", "Alpha"};

float& ChannelOf(CutoutPose& pose, PartChannel channel) {
  switch (channel) {
    case PartChannel::X:
      return pose.position.x;
    case PartChannel::Y:
      return pose.position.y;
    case PartChannel::Rotation:
      return pose.rotation;
    case PartChannel::ScaleX:
      return pose.scale.x;
    case PartChannel::ScaleY:
      return pose.scale.y;
    case PartChannel::Alpha:
      return pose.alpha;
  }
  return pose.alpha;
}

// An explicit length wins; otherwise the latest key or event decides, so curves ending at 1 and an
// event at 1.5 give 1.5.
float AnimationLength(const CutoutAnimation& animation) {
  if (animation.length > 0) return animation.length;
  float end = 0;
  for (const CutoutChannel& channel : animation.channels) end = std::max(end, channel.curve.EndTime());
  for (const CutoutEvent& event : animation.events) end = std::max(end, event.time);
  return end;
}

}  // namespace

std::string_view PartChannelName(PartChannel channel) { return kChannelNames.at(static_cast<std::size_t>(channel)); }

std::optional<PartChannel> ParsePartChannel(std::string_view name) {
  for (std::size_t i = 0; i < kChannelNames.size(); ++i) {
    if (SameNameIgnoringCase(kChannelNames[i], name)) return static_cast<PartChannel>(i);
  }
  return std::nullopt;
}

CutoutSkeleton::CutoutSkeleton(CutoutSkeletonDescription description) : description_(std::move(description)) {
  Build();
  ApplyPose();
}

// Returns the first match, so when a name is repeated, channels drive the first part and the later
// one stays in its setup pose.
int CutoutSkeleton::PartIndex(std::string_view name) const {
  for (std::size_t i = 0; i < description_.parts.size(); ++i) {
    if (description_.parts[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void CutoutSkeleton::Build() {
  for (std::size_t i = 0; i < description_.parts.size(); ++i) {
    if (PartIndex(description_.parts[i].name) != static_cast<int>(i)) {
      Log(LogSeverity::Error, fmt::format("skeleton: part \"{}\" is named twice", description_.parts[i].name));
    }
  }
  for (const CutoutAnimation& source : description_.animations) {
    if (HasAnimation(source.name)) {
      Log(LogSeverity::Error,
          fmt::format("skeleton: animation \"{}\" is named twice; the first one is kept", source.name));
      continue;
    }
    // The animation keeps pointers to the events and curves inside description_, so the
    // description's vectors must not be changed after Build.
    Animation animation{source.name, AnimationLength(source), {}, &source.events};
    for (const CutoutChannel& channel : source.channels) {
      const int part = PartIndex(channel.part);
      if (part < 0) {
        Log(LogSeverity::Error,
            fmt::format("skeleton: animation \"{}\" keys an unknown part \"{}\"", source.name, channel.part));
        continue;
      }
      animation.channels.push_back(Channel{static_cast<std::size_t>(part), channel.channel, &channel.curve});
    }
    animations_.push_back(std::move(animation));
  }
  poses_.resize(description_.parts.size());
}

bool CutoutSkeleton::ValidTrack(int track) const {
  if (track >= kFirstTrack && track <= kLastTrack) return true;
  Log(LogSeverity::Error, fmt::format("skeleton: there is no track {}; tracks are 1 to 3", track));
  return false;
}

bool CutoutSkeleton::HasAnimation(std::string_view name) const {
  return std::any_of(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name == name; });
}

bool CutoutSkeleton::SetAnimation(int track, std::string_view animation, bool loop) {
  if (!ValidTrack(track)) return false;
  const auto found =
      std::find_if(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.name == animation; });
  if (found == animations_.end()) {
    Log(LogSeverity::Error, fmt::format("skeleton: no animation \"{}\"", animation));
    return false;
  }
  // Starts from time 0 even if the same animation is already on the track. The pointer relies on
  // animations_ not growing after Build.
  tracks_[track] = Track{&*found, loop, 0};
  ApplyPose();
  return true;
}

void CutoutSkeleton::ClearTrack(int track) {
  if (!ValidTrack(track)) return;
  tracks_[track] = Track{};
  ApplyPose();
}

std::string_view CutoutSkeleton::AnimationOn(int track) const {
  if (track < kFirstTrack || track > kLastTrack || !tracks_[track].animation) return {};
  return tracks_[track].animation->name;
}

float CutoutSkeleton::TrackTime(int track) const {
  return track < kFirstTrack || track > kLastTrack ? 0 : tracks_[track].time;
}

void CutoutSkeleton::SetTimeScale(float scale) {
  if (std::isfinite(scale)) timeScale_ = scale;
}

void CutoutSkeleton::Update(float dt) {
  // A negative or NaN dt counts as zero, but a negative time scale still runs tracks backwards,
  // down to time 0.
  const float step = (dt > 0 ? dt : 0) * timeScale_;
  for (int track = kFirstTrack; track <= kLastTrack; ++track) {
    if (!tracks_[track].animation) continue;
    const float from = tracks_[track].time;
    tracks_[track].time = std::max(from + step, 0.0f);
    FireEvents(track, from, tracks_[track].time);
  }
  ApplyPose();
}

// Collects the events in the half-open span from `from` up to but not including `to`. An event
// exactly at `to` is left for the next step, so consecutive steps don't fire it twice. Standing
// still or running backwards fires nothing.
void CutoutSkeleton::FireEvents(int track, float from, float to) {
  const Track& t = tracks_[track];
  if (to <= from || t.animation->events->empty()) return;
  const float length = t.animation->length;
  const auto fireWithin = [&](float begin, float end, float offset) {
    for (const CutoutEvent& event : *t.animation->events) {
      const float at = offset + event.time;
      if (at >= begin && at < end && event.time <= length) fired_.push_back({track, &event});
    }
  };
  if (!t.loop || length <= 0) {
    // The track's time runs on past the end while the last frame holds, so an event at the very end fires once.
    fireWithin(from, to, 0);
    return;
  }
  // Round by round, so a long frame still fires each round's events; a frame longer than a few rounds fires the
  // rounds it ends in only.
  constexpr int kMostRounds = 4;
  // With length 1, a step from 0 to 10 begins at 6 and covers the rounds starting at 6, 7, 8 and
  // 9.
  float begin = std::max(from, to - kMostRounds * length);
  while (begin < to) {
    // Track time isn't wrapped, so the start of the current round is added to event times: with
    // length 2 and begin 5, round is 4 and an event at 1.5 falls at 5.5.
    const float round = std::floor(begin / length) * length;
    const float end = std::min(to, round + length);
    fireWithin(begin, end, round);
    begin = end;
  }
}

void CutoutSkeleton::ApplyPose() {
  // Starting from the setup pose returns channels that no track keys any more to their setup
  // values.
  for (std::size_t i = 0; i < poses_.size(); ++i) poses_[i] = description_.parts[i].setup;
  // Higher tracks come later and overwrite lower ones on the channels they share; values replace
  // each other and are not blended.
  for (int track = kFirstTrack; track <= kLastTrack; ++track) {
    const Track& t = tracks_[track];
    if (!t.animation) continue;
    const float length = t.animation->length;
    float time = std::min(t.time, length);
    // A looping track at time 5 with length 2 samples at 1; without looping, the time is held at
    // the length.
    if (t.loop && length > 0) time = std::fmod(t.time, length);
    for (const Channel& channel : t.animation->channels) {
      ChannelOf(poses_[channel.part], channel.channel) = channel.curve->Evaluate(time);
    }
  }
}

const CutoutPose* CutoutSkeleton::Pose(std::string_view part) const {
  const int index = PartIndex(part);
  // The pointer leads into poses_, whose contents are rewritten by each ApplyPose.
  return index < 0 ? nullptr : &poses_[index];
}

}  // namespace tessarel::motion
