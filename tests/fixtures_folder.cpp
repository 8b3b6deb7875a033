/*
 * Turns a compile-time macro into one string shared by callers.
 */
#include "fixtures_folder.h"

namespace tessarel::testing {

const std::string& FixturesFolder() {
  static const std::string folder = TESSAREL_TEST_FIXTURES;
  return folder;
}

}  // namespace tessarel::testing
