/*
 * Poses child nodes from named animations by way of a skeleton that is built when an animation is
 * first set. Templates are read into animations_, and the skeleton takes a copy of them along with
 * the parts they name. Each update then advances the skeleton, writes its poses to the nodes, and
 * plays and raises the events that were passed. parts_ and the skeleton's parts share their
 * indices, so the two are built and dropped together.
 */
#include "engine/motion/scene/cutout_animation.h"

#include <algorithm>

#include "engine/motion/scene/curve_data.h"
#include "engine/motion/scene/node_property.h"
#include "engine/motion/scene/transition_sounds.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {
namespace {

// Tries the name as Find takes it, then searches deeper, but only for a name without a slash: a
// path that does not match is not guessed at.
Node* FindPart(Node& root, std::string_view name) {
  if (Node* found = root.Find(name)) return found;
  return name.find('/') == std::string_view::npos ? root.FindDescendant(name) : nullptr;
}

// Covers the same channels that ApplyPose writes, so a channel added to one is needed in the other
// too.
motion::CutoutPose SetupPose(const Node& part) {
  motion::CutoutPose pose;
  pose.position = {GetNodeProperty(part, NodeProperty::X), GetNodeProperty(part, NodeProperty::Y)};
  pose.rotation = GetNodeProperty(part, NodeProperty::Rotation);
  pose.scale = {part.localScale().x, part.localScale().y};
  pose.alpha = GetNodeProperty(part, NodeProperty::Alpha);
  return pose;
}

void ApplyPose(Node& part, const motion::CutoutPose& pose) {
  SetNodeProperty(part, NodeProperty::X, pose.position.x);
  SetNodeProperty(part, NodeProperty::Y, pose.position.y);
  SetNodeProperty(part, NodeProperty::Rotation, pose.rotation);
  SetNodeProperty(part, NodeProperty::ScaleX, pose.scale.x);
  SetNodeProperty(part, NodeProperty::ScaleY, pose.scale.y);
  SetNodeProperty(part, NodeProperty::Alpha, pose.alpha);
}

}  // namespace

void CutoutAnimation::SetAnimations(std::vector<motion::CutoutAnimation> animations) {
  animations_ = std::move(animations);
  // The old skeleton holds a copy of the old animations and has to go with them. The nodes stay as
  // they stand, and Skeleton() reads the next setup poses from there.
  skeleton_.reset();
  parts_.clear();
}

bool CutoutAnimation::HasAnimation(std::string_view name) const {
  return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name == name; });
}

// Builds the skeleton on first use and returns the same one until SetAnimations drops it. Since
// this is when setup poses are read, moving a part earlier changes its setup pose and moving it
// later does not.
motion::CutoutSkeleton& CutoutAnimation::Skeleton() {
  if (skeleton_) return *skeleton_;
  motion::CutoutSkeletonDescription description;
  for (const auto& animation : animations_)
    for (const auto& channel : animation.channels) {
      // Several channels may name one part, as Arm.x and Arm.rotation do; it is added once, so its
      // setup pose is read once.
      const bool known = std::any_of(description.parts.begin(), description.parts.end(),
                                     [&](const motion::CutoutPart& part) { return part.name == channel.part; });
      Node* part = known ? nullptr : FindPart(node(), channel.part);
      // Skips parts already listed as well as names that match no node; neither may add to just
      // one of the two lists.
      if (!part) continue;
      description.parts.push_back({channel.part, SetupPose(*part)});
      parts_.emplace_back(part);
    }
  description.animations = animations_;
  skeleton_ = std::make_unique<motion::CutoutSkeleton>(std::move(description));
  // The scale may have been set, by a field or by SetTimeScale, before there was a skeleton to
  // take it.
  skeleton_->SetTimeScale(timeScale_);
  return *skeleton_;
}

// Builds the skeleton even if the name turns out to be unknown, which fixes the setup poses at
// that moment.
bool CutoutAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  if (!Skeleton().SetAnimation(track, animation, loop)) return false;
  // Advances by no time and poses at once, so the parts do not wait for the next OnUpdate to show
  // the new animation.
  Skeleton().Update(0);
  Pose();
  return true;
}

void CutoutAnimation::ClearTrack(int track) {
  if (skeleton_) skeleton_->ClearTrack(track);
}

std::string_view CutoutAnimation::AnimationOn(int track) const {
  return skeleton_ ? skeleton_->AnimationOn(track) : std::string_view();
}

void CutoutAnimation::SetTimeScale(float scale) {
  timeScale_ = scale;
  if (skeleton_) skeleton_->SetTimeScale(scale);
}

void CutoutAnimation::OnStart() {
  if (!startAnimation_.empty()) SetAnimation(1, startAnimation_, startLoop_);
}

void CutoutAnimation::OnUpdate() {
  // Until an animation has been set there is no skeleton, and the parts are left as they stand.
  if (!skeleton_) return;
  skeleton_->Update(Clock().deltaTime);
  Pose();
  // Events come after Pose, so a listener of `fired` finds the parts already in this frame's pose.
  for (const motion::FiredCutoutEvent& event : skeleton_->TakeEvents()) {
    if (!event.event->sound.empty()) TransitionSounds::Play(event.event->sound, 1);
    fired.Raise(event.event->name);
  }
}

void CutoutAnimation::Pose() {
  // A part's node may have been destroyed since the skeleton was built; its slot stays, so the
  // later indices still match.
  for (std::size_t i = 0; i < parts_.size() && i < skeleton_->PartCount(); ++i)
    if (Node* part = parts_[i].Get()) ApplyPose(*part, skeleton_->PartPose(i));
}

/// The animations as templates write them; the parts they name are checked once the whole tree exists.
struct CutoutFields {
  static motion::CutoutAnimation ReadAnimation(const Data& data) {
    if (!data.IsMap()) throw DataError(data.place(), "an animation is {name, length, channels}");
    motion::CutoutAnimation animation;
    for (const auto& [key, value] : data.Entries()) {
      if (key == "name") {
        animation.name = value.Text();
      } else if (key == "length") {
        animation.length = value.AsFloat();
      } else if (key == "channels") {
        ReadChannels(value, animation);
      } else if (key == "events") {
        ReadEvents(value, animation);
      } else {
        throw DataError(value.place(), "an animation has no '" + key + "'",
                        NearestName(key, {"name", "length", "channels", "events"}));
      }
    }
    // Tested after the loop because the keys may come in any order. Length, channels and events
    // may be left out.
    if (animation.name.empty()) throw DataError(data.place(), "an animation needs a name");
    return animation;
  }

  static void ReadEvents(const Data& data, motion::CutoutAnimation& animation) {
    if (!data.IsList()) throw DataError(data.place(), "events is a list of {at, name, sound}");
    for (const Data& item : data.Items()) {
      if (!item.IsMap()) throw DataError(item.place(), "an event is {at, name, sound}");
      motion::CutoutEvent event;
      for (const auto& [key, value] : item.Entries()) {
        if (key == "at") {
          event.time = value.AsFloat();
        } else if (key == "name") {
          event.name = value.Text();
        } else if (key == "sound") {
          event.sound = value.Text();
        } else {
          throw DataError(value.place(), "an event has no '" + key + "'", NearestName(key, {"at", "name", "sound"}));
        }
      }
      if (event.time < 0) throw DataError(item.place(), "an event's time is not negative");
      animation.events.push_back(std::move(event));
    }
  }

  static void ReadChannels(const Data& data, motion::CutoutAnimation& animation) {
    if (!data.IsMap()) throw DataError(data.place(), "channels map Part.channel to keys: {Arm.rotation: [[0, 0]]}");
    for (const auto& [name, keys] : data.Entries()) {
      // Splits at the last dot, so a part's name may contain dots itself: "Arm.L.rotation" is the
      // part "Arm.L" and the channel "rotation".
      const auto dot = name.rfind('.');
      const auto channel = dot == std::string::npos ? std::nullopt : motion::ParsePartChannel(name.substr(dot + 1));
      if (!channel)
        throw DataError(keys.place(), "'" + name + "' is not Part.channel",
                        NearestName(dot == std::string::npos ? name : name.substr(dot + 1),
                                    {"x", "y", "rotation", "scaleX", "scaleY", "alpha"}));
      animation.channels.push_back({name.substr(0, dot), *channel, ReadCurve(keys)});
    }
  }

  static void ReadAnimations(CutoutAnimation& self, const Data& data, BuildContext* context) {
    if (!data.IsList()) throw DataError(data.place(), "animations is a list");
    std::vector<motion::CutoutAnimation> animations;
    for (const Data& item : data.Items()) animations.push_back(ReadAnimation(item));
    self.SetAnimations(std::move(animations));
    if (!context) return;
    // The check waits because the children may not exist while fields are being read. It looks
    // parts up with FindPart, as Skeleton() does, so both follow the same rule for names.
    context->Defer([&self, context, place = data.place()] {
      Node& node = context->CurrentNode();
      for (const auto& animation : self.animations_)
        for (const auto& channel : animation.channels)
          if (!FindPart(node, channel.part))
            throw DataError(place, "animation '" + animation.name + "' poses '" + channel.part +
                                       "', which is not a part below '" + node.name() + "'");
    });
  }
};

void CutoutAnimation::Describe(Type<CutoutAnimation>& type) {
  // This field is added by hand because it needs its own reader and copier. The copier goes
  // through SetAnimations, so the copy builds a skeleton of its own.
  type.info().fields.push_back(
      {"animations",
       {{}, "named animations of the parts"},
       [](Object& self, const Data& data, BuildContext* context) {
         CutoutFields::ReadAnimations(static_cast<CutoutAnimation&>(self), data, context);
       },
       // Channels name their parts by path below the node, so a copy finds its own parts when it first plays.
       [](const Object& from, Object& to, const CloneMap&) {
         static_cast<CutoutAnimation&>(to).SetAnimations(static_cast<const CutoutAnimation&>(from).animations_);
       }});
  type.Field("animation", &CutoutAnimation::startAnimation_, {{}, "played on track 1 from the start"});
  type.Field("loop", &CutoutAnimation::startLoop_, {{}, "whether that animation loops"});
  type.Field("timeScale", &CutoutAnimation::timeScale_, {{}, "0 freezes every track"});
}
TESSAREL_REGISTER(CutoutAnimation);

}  // namespace tessarel
