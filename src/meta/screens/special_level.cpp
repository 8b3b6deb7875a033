/*
 * Runs a bonus question level from wiring to verdict. OnValidate derives the text keys first,
 * since the later lookups depend on them; an answer's tap then becomes one of two view events,
 * which the controller hears and passes to the level manager. Texts are refilled through the
 * virtual OnLanguageChange at start, on enabling and on a language change, so a subclass with
 * another kind of question overrides that step. The image component stands apart: it reads its
 * chapter from the controller on its node and keeps its place in a map shared by its instances.
 */
#include "meta/screens/special_level.h"

#include <fmt/format.h>

#include "app/levels/level_manager.h"
#include "app/widgets/choice_controls.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(SpecialLevelView);
TESSAREL_REGISTER(SpecialLevelController);
TESSAREL_REGISTER(SpecialLevelWithFormattedQuestionController);
TESSAREL_REGISTER(SpecialLevelGenericImageController);

void SpecialLevelView::Describe(Type<SpecialLevelView>& type) {
  type.Base<BaseView<>>();
  type.Field("QuestionText", &SpecialLevelView::QuestionText);
  type.Field("Answers", &SpecialLevelView::Answers);
}

void SpecialLevelController::Describe(Type<SpecialLevelController>& type) {
  type.Base<Controller<SpecialLevelView>>();
  type.Field("questionKeyPrefix", &SpecialLevelController::questionKeyPrefix);
  type.Field("question", &SpecialLevelController::question);
  type.Field("Category", &SpecialLevelController::Category);
  type.Field("_hintType", &SpecialLevelController::_hintType);
}

// Numbered variants of a theme fold into one key, so Movie, Movie2 and Movie3 all give
// "QuestionBonusMovie". A new variant without a case here would fall to the default and look for a
// key with its own enum name.
std::string SpecialLevelController::SharedQuestionKey(BonusCategory category) {
  switch (category) {
    case BonusCategory::BlackFriday:
    case BonusCategory::FillInTheBlanks:
    case BonusCategory::Christmas:
    case BonusCategory::Christmas2:
    case BonusCategory::Christmas3:
      return "";
    case BonusCategory::Movie:
    case BonusCategory::Movie2:
    case BonusCategory::Movie3:
      return "QuestionBonusMovie";
    case BonusCategory::Logo:
    case BonusCategory::Logo2:
      return "QuestionBonusLogo";
    default:
      return "QuestionBonus" + EnumName(category);
  }
}

void SpecialLevelController::OnValidate() {
  auto* view = View();
  if (!view) {
    Log(LogSeverity::Error, fmt::format("{0} has Answers or View null. {1}", node().name(), false));
  } else {
    int correct = 0;
    for (const auto& answer : view->Answers)
      if (answer && answer->IsCorrect) ++correct;
    // A wrong count is only logged; the keys below are derived all the same.
    if (correct != 1)
      Log(LogSeverity::Error, fmt::format("{0} must have exactly 1 answer but has {1}", node().name(), correct));
  }
  questionKeyPrefix = "Question" + node().name();
  const std::string shared = SharedQuestionKey(Category);
  // A node named "Level7" gets the prefix "QuestionLevel7". With Category Movie its question key
  // is "QuestionBonusMovie", with Christmas it is "QuestionLevel7" itself.
  question = shared.empty() ? questionKeyPrefix : shared;
}

void SpecialLevelController::Initialize() {
  // A template that was not prepared beforehand derives its keys now.
  if (questionKeyPrefix.empty()) OnValidate();
  Controller::Initialize();
  Open();
  auto* view = View();
  if (!view) return;
  for (const auto& answer : view->Answers) {
    if (!answer) continue;
    // IsCorrect is read here, at wiring time, to choose the event; changing it later does not
    // rewire the button.
    if (answer->IsCorrect) {
      answer->OnClick.Add(LifeToken(), [this] { View()->OnCorrectChoice.Raise(); });
    } else {
      answer->OnClick.Add(LifeToken(), [this] { View()->OnWrongChoice.Raise(); });
    }
  }
  OnLanguageChange();
}

void SpecialLevelController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  view->OnCorrectChoice.Add(this, &SpecialLevelController::Correct);
  view->OnWrongChoice.Add(this, &SpecialLevelController::Wrong);
}

void SpecialLevelController::OnEnable() {
  Controller::OnEnable();
  // OnDisable removes this by building an equal callback, so object and method must stay the same
  // in both places.
  LocalizationManager::OnLanguageChange().Add(Callback<>(this, &SpecialLevelController::OnLanguageChange));
  // A disabled level hears no language change, so the texts are refreshed on the way back.
  OnLanguageChange();
}

void SpecialLevelController::OnDisable() {
  LocalizationManager::OnLanguageChange().Remove(Callback<>(this, &SpecialLevelController::OnLanguageChange));
  Controller::OnDisable();
}

void SpecialLevelController::ShowAnswers() {
  auto* view = View();
  if (!view) return;
  int i = 1;
  for (const auto& answer : view->Answers) {
    if (answer && answer->Text)
      UtilityExtensions::CheckAndFixRTL(*answer->Text,
                                        LocalizationManager::Get(fmt::format("{0}P{1}", questionKeyPrefix, i), ""));
    // The number advances for an empty entry too, which ties each key to the answer's position:
    // with the second entry missing, the third still reads "P3".
    ++i;
  }
}

void SpecialLevelController::OnLanguageChange() {
  ShowAnswers();
  if (auto* view = View(); view && view->QuestionText)
    UtilityExtensions::CheckAndFixRTL(*view->QuestionText, LocalizationManager::Get(question, ""));
}

void SpecialLevelController::Correct() {
  if (auto* levels = LevelManager::Instance()) levels->WinLevel(1);
}

void SpecialLevelController::Wrong() {
  if (auto* levels = LevelManager::Instance()) levels->DelayedFailLevel(1);
}

void SpecialLevelWithFormattedQuestionController::Describe(Type<SpecialLevelWithFormattedQuestionController>& type) {
  type.Base<SpecialLevelController>();
  type.Field("genericQuestionKey", &SpecialLevelWithFormattedQuestionController::genericQuestionKey);
}

// The base call derives questionKeyPrefix. Only FillInTheBlanks replaces the generic key; other
// chapters keep the one set on the template.
void SpecialLevelWithFormattedQuestionController::OnValidate() {
  SpecialLevelController::OnValidate();
  if (Category == BonusCategory::FillInTheBlanks) genericQuestionKey = "QuestionBonusFillInTheBlankBrand";
}

void SpecialLevelWithFormattedQuestionController::OnLanguageChange() {
  ShowAnswers();
  auto* view = View();
  if (!view || !view->QuestionText) return;
  // "P0" holds the blank's word, just below the answers, which count from "P1".
  const std::string word = LocalizationManager::Get(questionKeyPrefix + "P0", "");
  // Without its word the sentence would read as a blank; the template's own text stays.
  if (word.empty()) return;
  UtilityExtensions::CheckAndFixRTL(
      *view->QuestionText, LocalizationManager::GetFormatted(genericQuestionKey, "{0} is a brand of ...", word));
}

void SpecialLevelGenericImageController::Describe(Type<SpecialLevelGenericImageController>& type) {
  type.Field("levelImage", &SpecialLevelGenericImageController::levelImage);
  type.Field("category", &SpecialLevelGenericImageController::category);
}

// A function-local static, built on first use and handed out by reference, so a place written by
// one level is found by the next.
std::map<BonusCategory, int>& SpecialLevelGenericImageController::CurrentIndexes() {
  static std::map<BonusCategory, int> indexes;
  return indexes;
}

// A controller on the same node overrides the category field; without one the field's own value
// counts.
void SpecialLevelGenericImageController::OnCreate() {
  if (const auto* level = node().Get<SpecialLevelController>()) category = level->Category;
  auto& indexes = CurrentIndexes();
  // try_emplace starts an unseen chapter at 0 and leaves a known one where it was.
  const int index = indexes.try_emplace(category, 0).first->second;
  const auto* levels = LevelManager::Instance();
  const auto* config = levels ? levels->GetSpecialChapterConfig() : nullptr;
  if (!config) return;
  // Starting from the current index means the place stays put if the lookup does not write a new
  // one.
  int next = index;
  if (const auto picture = config->GetGenericLevelSprite(category, index, next); picture && levelImage)
    levelImage->SetPicture(*picture);
  indexes[category] = next;
}

}  // namespace tessarel
