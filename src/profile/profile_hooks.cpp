/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "profile/profile_hooks.h"

namespace tessarel {

ProfileHooks& ProfileHooks::Get() {
  static ProfileHooks hooks;
  return hooks;
}

}  // namespace tessarel
