// A level's own hint: the game screen asks for it, and the level plays its hint transitions.
#include <stdexcept>

#include <fmt/format.h>

#include "app/levels/base_cell_manager.h"
#include "app/screens/game/game_screen.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"

namespace tessarel {

/// While enabled, answers the game screen's custom hint by starting the hidden-object hint transitions or, failing
/// those, the puzzle hint transitions. The level on the same node presents its hint this way: reading the template
/// sets its hint kind to Hidden or Puzzle after the transition that is given.
class HiddenObjectAndPuzzleHintScript final : public Component {
 public:
  static void Describe(Type<HiddenObjectAndPuzzleHintScript>& type) {
    AddHintField(type, "HiddenObjectHintTransition", &HiddenObjectAndPuzzleHintScript::HiddenObjectHintTransition,
                 HintType::Hidden);
    AddHintField(type, "PuzzleHintTransition", &HiddenObjectAndPuzzleHintScript::PuzzleHintTransition,
                 HintType::Puzzle);
    type.Operation("HintPressed", &HiddenObjectAndPuzzleHintScript::HintPressed);
  }

  void HintPressed(const std::string&) {
    if (HiddenObjectHintTransition) {
      StartChain(HiddenObjectHintTransition.Get());
    } else if (PuzzleHintTransition) {
      StartChain(PuzzleHintTransition.Get());
    } else {
      // Reported as a missing reference would be; nothing is thrown.
      Extensions::Log(std::runtime_error("No Transition has been assigned to the hint press in " + node().name()));
    }
  }

  Ref<Node> HiddenObjectHintTransition;
  Ref<Node> PuzzleHintTransition;

 protected:
  void OnCreate() override {
    if (!HiddenObjectHintTransition && !PuzzleHintTransition)
      Extensions::Error(*this, fmt::format("{} has missing components.", node().name()));
  }
  void OnEnable() override {
    GameScreenController::OnCustomHint().Add(this, &HiddenObjectAndPuzzleHintScript::HintPressed);
  }
  void OnDisable() override {
    GameScreenController::OnCustomHint().Remove(this, &HiddenObjectAndPuzzleHintScript::HintPressed);
  }

 private:
  /// A hint transition field; once the template's tree is whole, a set transition gives the level on this node the
  /// hint kind it stands for (the hidden-object one first).
  static void AddHintField(Type<HiddenObjectAndPuzzleHintScript>& type, std::string name,
                           Ref<Node> HiddenObjectAndPuzzleHintScript::*member, HintType kind) {
    type.Field(std::move(name), member);
    FieldInfo& field = type.info().fields.back();
    field.read = [member, kind, read = field.read](Object& self, const Data& data, BuildContext* context) {
      read(self, data, context);
      if (!context) return;
      auto& script = static_cast<HiddenObjectAndPuzzleHintScript&>(self);
      context->Defer([&script, member, kind] {
        auto* level = script.node().Get<BaseCellManager>();
        if (!level || !(script.*member)) return;
        // The hidden-object transition wins when both are given.
        if (kind == HintType::Puzzle && script.HiddenObjectHintTransition) return;
        level->SetLevelHintType(kind);
      });
    };
  }
};
TESSAREL_REGISTER(HiddenObjectAndPuzzleHintScript);

}  // namespace tessarel
