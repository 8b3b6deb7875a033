// How a level's hint is presented, and the interface through which the level manager reads it.
#pragma once

#include <cstdint>

#include "engine/scene/enum_names.h"

namespace tessarel {

/// How a level's hint is presented. The numbers are fixed: templates and the hint screen name them.
enum class HintType : std::int32_t {
  None = -1,            ///< the level has no hint
  Default = 0,          ///< a localized text on the hint screen ("Hint" + question id)
  Puzzle = 1,           ///< the level shows its own puzzle-style hint
  Hidden = 2,           ///< the level shows its own hidden-object hint
  DrawOne = 3,          ///< the draw-one-line mechanic shows its own hint
  DrawOneTutorial = 4,  ///< as DrawOne, for the tutorial of that mechanic
  Emoji = 5,            ///< the emoji-matching mechanic shows its own hint
};

/// What the level manager reads from the root of a level template without knowing its class.
class ILevelInfo {
 public:
  virtual ~ILevelInfo() = default;
  virtual HintType LevelHintType() const = 0;
  virtual void SetLevelHintType(HintType type) = 0;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::HintType, {tessarel::HintType::None, "None"}, {tessarel::HintType::Default, "Default"},
                    {tessarel::HintType::Puzzle, "Puzzle"}, {tessarel::HintType::Hidden, "Hidden"},
                    {tessarel::HintType::DrawOne, "DrawOne"}, {tessarel::HintType::DrawOneTutorial, "DrawOneTutorial"},
                    {tessarel::HintType::Emoji, "Emoji"});
