/*
 * Keeps one set of sound hooks for the whole process, which template reading asks for the known
 * names and sound steps use to play, with the switch checked at each play.
 */
#include "engine/motion/scene/transition_sounds.h"

#include "engine/scene/call.h"

namespace tessarel {
namespace {

struct SoundHooks {
  TransitionSounds::Player player;
  TransitionSounds::NameList names;
  bool enabled = true;
};

// Made on the first call, so a hook may be set even during static initialisation.
SoundHooks& Hooks() {
  static SoundHooks hooks;
  return hooks;
}

}  // namespace

void TransitionSounds::SetPlayer(Player player) { Hooks().player = std::move(player); }
void TransitionSounds::SetNameList(NameList names) { Hooks().names = std::move(names); }
void TransitionSounds::SetEnabled(bool enabled) { Hooks().enabled = enabled; }
bool TransitionSounds::Enabled() { return Hooks().enabled; }

void TransitionSounds::Play(std::string_view name, float volume) {
  if (!Hooks().enabled || !Hooks().player) return;
  SafeCall("sound step", [&] { Hooks().player(name, volume); });
}

std::optional<std::vector<std::string>> TransitionSounds::KnownNames() {
  if (!Hooks().names) return std::nullopt;
  return Hooks().names();
}

}  // namespace tessarel
