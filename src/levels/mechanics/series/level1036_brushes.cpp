// Question 1036: a brush takes the colour of the paint it is dipped in (blue and yellow make green), and a fruit takes
// the colour of the brush that touches it. The level is solved the first frame every fruit wears its own colour.
#include "app/levels/base_cell_manager.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "levels/mechanics/series/series_family.h"

namespace tessarel {

enum class BrushColor { Blue = 0, Yellow = 1, Green = 2 };

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::BrushColor, {tessarel::BrushColor::Blue, "Blue"},
                    {tessarel::BrushColor::Yellow, "Yellow"}, {tessarel::BrushColor::Green, "Green"});

namespace tessarel {

namespace {

/// The paint a brush wears after dipping into the pot named `pot` (any other name leaves it as it was). A green brush
/// takes the new paint as it is: only blue and yellow mix.
BrushColor DippedBrush(BrushColor brush, std::string_view pot) {
  if (pot == "TargetBlue") return brush == BrushColor::Yellow ? BrushColor::Green : BrushColor::Blue;
  if (pot == "TargetYellow") return brush == BrushColor::Blue ? BrushColor::Green : BrushColor::Yellow;
  return brush;
}

}  // namespace

/// On a brush piece: dipped into a pot, it changes colour; exactly the look of its colour shows.
class Level1036BrushScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1036BrushScript>& type) {
    type.Field("blueBrush", &Level1036BrushScript::blueBrush);
    type.Field("yellowBrush", &Level1036BrushScript::yellowBrush);
    type.Field("greenBrush", &Level1036BrushScript::greenBrush);
    type.Field("brushColor", &Level1036BrushScript::brushColor);
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    brushColor = DippedBrush(brushColor, other.node().name());
    ChangeBrushColor();
  }
  void ChangeBrushColor() {
    Show(blueBrush, BrushColor::Blue);
    Show(yellowBrush, BrushColor::Yellow);
    Show(greenBrush, BrushColor::Green);
  }

  Ref<Node> blueBrush;
  Ref<Node> yellowBrush;
  Ref<Node> greenBrush;
  BrushColor brushColor = BrushColor::Blue;

 private:
  void Show(const Ref<Node>& look, BrushColor color) {
    if (look) look->SetActive(brushColor == color);
  }
};
TESSAREL_REGISTER(Level1036BrushScript);

/// On a fruit: a brush that touches it paints it with the brush's colour.
class Level1036FruitScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level1036FruitScript>& type) {
    type.Field("blueColor", &Level1036FruitScript::blueColor);
    type.Field("yellowColor", &Level1036FruitScript::yellowColor);
    type.Field("greenColor", &Level1036FruitScript::greenColor);
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    auto* brush = other.node().Get<Level1036BrushScript>();
    if (!brush || !myImage) return;
    switch (brush->brushColor) {
      case BrushColor::Blue:
        myImage->SetColor(blueColor);
        break;
      case BrushColor::Yellow:
        myImage->SetColor(yellowColor);
        break;
      case BrushColor::Green:
        myImage->SetColor(greenColor);
        break;
    }
  }

  Color blueColor{0, 108.0f / 255, 183.0f / 255, 1};
  Color yellowColor{1, 208.0f / 255, 0, 1};
  Color greenColor{116.0f / 255, 165.0f / 255, 19.0f / 255, 1};
  Ref<ui::Image> myImage;

 protected:
  void OnStart() override { myImage = node().Get<ui::Image>(); }
};
TESSAREL_REGISTER(Level1036FruitScript);

/// Solved, once, the first frame the water melon, the banana and the grape each wear their expected colour.
class Level1036CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1036CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("waterMelon", &Level1036CellManager::waterMelon);
    type.Field("banana", &Level1036CellManager::banana);
    type.Field("grape", &Level1036CellManager::grape);
    type.Field("waterMelonColor", &Level1036CellManager::waterMelonColor);
    type.Field("bananaColor", &Level1036CellManager::bananaColor);
    type.Field("grapeColor", &Level1036CellManager::grapeColor);
    type.Field("finalTransition", &Level1036CellManager::finalTransition);
  }

  Ref<ui::Image> waterMelon;
  Ref<ui::Image> banana;
  Ref<ui::Image> grape;
  Color waterMelonColor;
  Color bananaColor;
  Color grapeColor;
  Ref<Transition> finalTransition;
  bool solved = false;

 protected:
  void OnUpdate() override {
    if (solved || !Wears(waterMelon, waterMelonColor) || !Wears(banana, bananaColor) || !Wears(grape, grapeColor))
      return;
    series::StartSet(finalTransition);
    solved = true;
  }

 private:
  static bool Wears(const Ref<ui::Image>& image, const Color& expected) { return image && image->color() == expected; }
};
TESSAREL_REGISTER(Level1036CellManager);

}  // namespace tessarel
