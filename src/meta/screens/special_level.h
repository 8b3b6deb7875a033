// The question view of bonus-chapter levels: a question and a row of answer buttons of which exactly one is right.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/levels/hint_type.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"
#include "profile/models/bonus_category.h"

namespace tessarel {

namespace ui {
class Image;
class Label;
}  // namespace ui

class AnswerButtonController;

class SpecialLevelView final : public EmptyView<> {
 public:
  static void Describe(Type<SpecialLevelView>& type);

  Ref<ui::Label> QuestionText;
  std::vector<Ref<AnswerButtonController>> Answers;

  Event<> OnCorrectChoice;
  Event<> OnWrongChoice;

 protected:
  // The answers are wired once by the level; opening and closing binds nothing more.
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// The root of a question level: shows the question and the answers from the language files and reports the pick
/// to the level manager, a win or a failure one second later. The keys follow from the template's name and chapter:
/// answers "Question<name>P1", "P2"...; the question "Question<name>" for chapters whose levels each ask their own,
/// else the theme's shared "QuestionBonus<theme>".
class SpecialLevelController : public Controller<SpecialLevelView>, public ILevelInfo {
 public:
  static void Describe(Type<SpecialLevelController>& type);

  std::string questionKeyPrefix;
  std::string question;
  BonusCategory Category = BonusCategory::None;
  HintType _hintType = HintType::None;

  HintType LevelHintType() const override { return _hintType; }
  void SetLevelHintType(HintType type) override { _hintType = type; }

  void Initialize() override;
  void AddHandlers() override;
  /// Derives the keys from the template's name and chapter and logs what is wrong with the template: no view or
  /// answers, or not exactly one right answer.
  virtual void OnValidate();
  virtual void OnLanguageChange();

  /// The shared question key of a chapter, or "" for chapters whose levels ask their own.
  static std::string SharedQuestionKey(BonusCategory category);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ShowAnswers();

 private:
  void Correct();
  void Wrong();
};

/// A question made from a generic sentence with a blank: "{0} is a brand of ..." filled with the level's own word.
class SpecialLevelWithFormattedQuestionController final : public SpecialLevelController {
 public:
  static void Describe(Type<SpecialLevelWithFormattedQuestionController>& type);

  std::string genericQuestionKey;

  void OnValidate() override;
  void OnLanguageChange() override;
};

/// Gives a look-alike level the next picture of its chapter's list; each chapter keeps its place for the run.
class SpecialLevelGenericImageController final : public Component {
 public:
  static void Describe(Type<SpecialLevelGenericImageController>& type);

  Ref<ui::Image> levelImage;
  BonusCategory category = BonusCategory::None;

  /// Forgets every chapter's place (tests).
  static void ResetIndexes() { CurrentIndexes().clear(); }

 protected:
  void OnCreate() override;

 private:
  static std::map<BonusCategory, int>& CurrentIndexes();
};

}  // namespace tessarel
