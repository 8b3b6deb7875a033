// Cut-out skeletons: pictures in parts, posed by named keyframed animations on numbered tracks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/motion/curve.h"

namespace tessarel::motion {

/// Where a part is drawn, relative to the skeleton: position, rotation in degrees, scale and opacity.
struct CutoutPose {
  glm::vec2 position{0, 0};
  float rotation = 0;
  glm::vec2 scale{1, 1};
  float alpha = 1;
};

/// The channels an animation can key on a part.
enum class PartChannel { X, Y, Rotation, ScaleX, ScaleY, Alpha };
std::string_view PartChannelName(PartChannel channel);
/// Reads "X", "Y", "Rotation", "ScaleX", "ScaleY" or "Alpha", ignoring case.
std::optional<PartChannel> ParsePartChannel(std::string_view name);

struct CutoutPart {
  std::string name;
  CutoutPose setup;
};

/// One keyed channel of one part. Keys hold the channel's value itself, not an offset from the setup pose.
struct CutoutChannel {
  std::string part;
  PartChannel channel = PartChannel::X;
  Curve curve;
};

/// A named moment of an animation (a footstep, a blink), with the sound it plays, if any.
struct CutoutEvent {
  float time = 0;
  std::string name;
  std::string sound;
};

/// A named animation. A length of 0 means the latest key of its channels (or its latest event).
struct CutoutAnimation {
  std::string name;
  float length = 0;
  std::vector<CutoutChannel> channels;
  std::vector<CutoutEvent> events;
};

/// An event that a track's play went past.
struct FiredCutoutEvent {
  int track = 0;
  const CutoutEvent* event = nullptr;
};

struct CutoutSkeletonDescription {
  std::vector<CutoutPart> parts;
  std::vector<CutoutAnimation> animations;
};

/// Plays named animations on tracks 1 to 3, all together. Every Update poses each part from its setup pose, then lets
/// track 1, 2 and 3 in turn set the channels their animations key, so a higher track wins where two key the same
/// channel. Setting a track replaces what it played and starts the new animation from its beginning; an animation that
/// does not loop holds its last frame. A time scale of 0 freezes every track.
class CutoutSkeleton {
 public:
  static constexpr int kFirstTrack = 1;
  static constexpr int kLastTrack = 3;

  /// Channels of unknown parts and duplicate names are reported and left out.
  explicit CutoutSkeleton(CutoutSkeletonDescription description);
  CutoutSkeleton(const CutoutSkeleton&) = delete;
  CutoutSkeleton& operator=(const CutoutSkeleton&) = delete;

  /// Plays `animation` on `track`; false (reported, nothing changed) for a track outside 1..3 or an unknown name.
  bool SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTrack(int track);
  /// The animation on the track, "" when it is empty.
  std::string_view AnimationOn(int track) const;
  /// Seconds the track's animation has played.
  float TrackTime(int track) const;

  void SetTimeScale(float scale);
  float TimeScale() const { return timeScale_; }

  /// Advances every track by dt times the time scale and poses the parts. The events the tracks went past (an event
  /// at time t fires as the track's time goes from t or before to after t; a looping track fires its events again on
  /// each round, an animation that does not loop fires each once) are kept for TakeEvents, in track order.
  void Update(float dt);
  /// The events fired since the last call.
  std::vector<FiredCutoutEvent> TakeEvents() { return std::exchange(fired_, {}); }

  bool HasAnimation(std::string_view name) const;
  std::size_t PartCount() const { return description_.parts.size(); }
  std::string_view PartName(std::size_t part) const { return description_.parts.at(part).name; }
  const CutoutPose& PartPose(std::size_t part) const { return poses_.at(part); }
  /// The pose of the named part; none for an unknown part.
  const CutoutPose* Pose(std::string_view part) const;

 private:
  struct Channel {
    std::size_t part;
    PartChannel channel;
    const Curve* curve;
  };
  struct Animation {
    std::string_view name;
    float length;
    std::vector<Channel> channels;
    const std::vector<CutoutEvent>* events;
  };
  struct Track {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;
  };

  void Build();
  int PartIndex(std::string_view name) const;
  bool ValidTrack(int track) const;
  void ApplyPose();
  void FireEvents(int track, float from, float to);

  CutoutSkeletonDescription description_;
  std::vector<Animation> animations_;
  std::array<Track, kLastTrack + 1> tracks_{};
  std::vector<CutoutPose> poses_;
  std::vector<FiredCutoutEvent> fired_;
  float timeScale_ = 1;
};

}  // namespace tessarel::motion
