// What the driver may learn of the level being played: its result, its solution script and how its own texts fit
// where the game shows them. Reads only; nothing here changes the game.
#include <algorithm>
#include <filesystem>

#include "app/levels/level_manager.h"
#include "app/levels/level_scripts.h"
#include "core/runtime/load_hooks.h"
#include "device/localization/localization_manager.h"
#include "engine/platform/game_probe.h"
#include "engine/storage/data_folder.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"

namespace tessarel {

namespace {

/// The hint popup's text box and the win page's punch line, as their templates lay them out.
constexpr TextBox kHintBox{780, 330};
constexpr TextBox kCongratulationBox{840, 170};

TextStyle StyleOf(float size, float minSize) {
  TextStyle style;
  style.family = ui::Label::DefaultFamily();
  style.size = size;
  style.minSize = minSize;
  style.align = TextAlign::Centre;
  style.verticalAlign = TextVerticalAlign::Middle;
  return style;
}

/// The text as laid in its box, measured as the driver's text watcher measures a label.
ShownText Measured(const char* role, const std::string& text, const TextStyle& style, TextBox box) {
  const TextLayout laid(text, style, box);
  return {role, text, !laid.Spills(), laid.MissingGlyphs()};
}

ShownText Question(const Node& level) {
  const Node* node = level.FindDescendant("Question");
  const auto* label = node ? node->Get<ui::Label>() : nullptr;
  if (!label) return {"question", "", false};
  const glm::vec2 size = node->Size();
  ShownText shown = Measured("question", label->text(), label->Style(), {size.x, size.y});
  shown.text = label->VisibleText();
  return shown;
}

std::vector<ShownText> LevelTexts() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || levels->ResultState().empty()) return {};
  std::vector<ShownText> texts;
  if (const Node* level = levels->CurrentLevelInstance()) texts.push_back(Question(*level));
  const std::string id = std::to_string(levels->CurrentQuestionId());
  if (levels->CurrentHintType() == HintType::Default) {
    const std::string hint = LocalizationManager::Get("Hint" + id, "");
    texts.push_back(Measured("hint", hint, StyleOf(54, 40), kHintBox));
  } else {
    // The level shows its own hint on its stage.
    texts.push_back({"hint", "(shown by the level)", true});
  }
  // The bonus chapters' questions (the rows of a table of levels) end on their chapter's own pages, not the win page.
  const auto questions = TableLevelIds(TemplateLibrary::Instance().root() / "levels");
  if (std::find(questions.begin(), questions.end(), levels->CurrentTemplateKey()) != questions.end()) {
    texts.push_back({"congratulation", "(shown by the chapter)", true});
    return texts;
  }
  const std::string congratulation = LocalizationManager::Get("Congratulate" + id, "");
  texts.push_back(Measured("congratulation", congratulation, StyleOf(58, 40), kCongratulationBox));
  return texts;
}

void FillProbe() {
  Probe().levelState = [] {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->ResultState() : std::string();
  };
  Probe().levelSolution = []() -> std::optional<ProbeScript> {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || levels->ResultState().empty()) return std::nullopt;
    // Beside the level's template, in the content the game runs with.
    const auto script =
        FindLevelScript(TemplateLibrary::Instance().root() / "levels", levels->CurrentTemplateKey(), "solution");
    if (!script) return std::nullopt;
    return ProbeScript{script->name, script->text};
  };
  Probe().levelTexts = &LevelTexts;
  Probe().levelRoot = []() -> Node* {
    LevelManager* levels = LevelManager::Instance();
    return levels && !levels->ResultState().empty() ? levels->CurrentLevelInstance() : nullptr;
  };
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, FillProbe);

}  // namespace tessarel
