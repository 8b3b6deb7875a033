#include "device/localization/right_to_left_text.h"

#include <gtest/gtest.h>

namespace tessarel {
namespace {

TEST(MaskPhraseTest, EachWordOfThePhraseBecomesWhiteUnderscoresInOnePass) {
  const std::string masked = UtilityExtensions::MaskPhrase("Someone of us took it", "one of us");
  EXPECT_EQ(masked, "Some<color=#FFFFFF>___</color> <color=#FFFFFF>__</color> <color=#FFFFFF>__</color> took it");
  // The markup put in is never searched again, and blanks around the phrase give no empty words.
  EXPECT_EQ(UtilityExtensions::MaskPhrase("color o", "  o  color "),
            "<color=#FFFFFF>_____</color> <color=#FFFFFF>_</color>");
}

}  // namespace
}  // namespace tessarel
