// Question 260: count the letters of a sign. The level's template does the judging: every letter it asks for is a
// step of the count.
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

class Level260CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level260CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("questionText", &Level260CellManager::questionText);
    type.Field("circleImages", &Level260CellManager::circleImages);
  }

  /// Places nothing: the rings are laid out in the template.
  void SetPosition(ui::Label*, char) {}

  Ref<ui::Label> questionText;
  std::vector<Ref<Node>> circleImages;
  static constexpr char fChar = 'F';

 protected:
  void OnLocalizationChanged() override {
    BaseCellManager::OnLocalizationChanged();
    Extensions::Warning(*this, "Question 260 does not work well for localization.");
  }
};
TESSAREL_REGISTER(Level260CellManager);

}  // namespace tessarel
