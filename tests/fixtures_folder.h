// The folder of the tests' fixtures (tests/fixtures of the checkout).
#pragma once

#include <string>

namespace tessarel::testing {

/// The fixtures folder, as an absolute path. Only its own source is given the checkout's folder, so that every other
/// test object is alike in every checkout and one compiler cache serves them all.
const std::string& FixturesFolder();

}  // namespace tessarel::testing
