// The kinds of goods a reward can be.
#pragma once

#include "engine/scene/enum_names.h"

namespace tessarel {

enum class RewardType { Zennet = 0, Hint = 1, Skip = 2 };

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::RewardType, {tessarel::RewardType::Zennet, "Zennet"},
                    {tessarel::RewardType::Hint, "Hint"}, {tessarel::RewardType::Skip, "Skip"});
