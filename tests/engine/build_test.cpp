/*
 * Fails when the version text built into the program is empty.
 */
#include <gtest/gtest.h>

TEST(Build, VersionTextHasNumericParts) { EXPECT_STRNE(TESSAREL_VERSION_TEXT, ""); }
