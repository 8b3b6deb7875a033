// What players read, watched while a run plays: every shown label whose text, look or box changes is measured once it
// has settled, and one that spills from its box or draws a character no font has is logged as an error.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/text/text_style.h"

namespace tessarel {
class Scene;
}
namespace tessarel::ui {
class Label;
}

namespace tessarel::drive {

/// Watches the labels of a scene.
class TextWatch {
 public:
  explicit TextWatch(const Scene& scene) : scene_(scene) {}

  /// Notes the shown labels that changed, and measures those that have not changed for a moment; call after every
  /// frame. A label is laid out only when it changed.
  void AfterFrame();

  /// Frames a label must stay as it is before it is measured, so that a box on its way to its size is left alone.
  static constexpr int kSettleFrames = 10;
  /// Labels with a smaller size (in world units) are measured scaled up to it, as the screen draws them.
  static constexpr float kLeastMeasuredSize = 16.0f;

 private:
  void Look(ui::Label& label);
  void Measure(ui::Label& label);

  /// A label as last seen, and whether it is still to be measured.
  struct Seen {
    Ref<ui::Label> label;
    std::string text;
    TextStyle style;
    TextBox box;
    long changedAt = 0;
    bool measured = false;
    long seenAt = 0;
  };
  const Scene& scene_;
  std::map<const ui::Label*, Seen> seen_;
  /// What was reported already, so that a label shown again is not reported twice.
  std::set<std::string> reported_;
  long frame_ = 0;
};

/// The language key whose text a label shows: the key it is bound to, else the key of the active language whose text
/// matches the label's (with "{x}" standing for any argument). Empty when none does.
std::string KeyOfLabel(const ui::Label& label);

/// The texts the active language shows where English shows `english`: `english` itself, and the translation of every
/// key whose English text it is. Lets scripts written against the English screen find their buttons in any language.
std::vector<std::string> TextsMeaning(const std::string& english);

}  // namespace tessarel::drive
