// Widgets on a full-screen canvas, touched through the input system, and built from template text.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_fixture.h"
#include "engine/scene/fields.h"
#include "engine/templates/data.h"
#include "engine/templates/template_library.h"

namespace tessarel {

/// Notes the operations that templates bind, with their arguments: "Mark(3)", "Ping()".
class Journal final : public Component {
 public:
  static void Describe(Type<Journal>& type) {
    type.Operation("Ping", &Journal::Ping);
    type.Operation("Mark", &Journal::Mark);
    type.Operation("Say", &Journal::Say);
  }
  void Ping() { calls.push_back("Ping()"); }
  void Mark(int value) { calls.push_back("Mark(" + std::to_string(value) + ")"); }
  void Say(std::string text) { calls.push_back("Say(" + text + ")"); }

  std::vector<std::string> calls;
};

class WidgetTest : public InputTest {
 protected:
  /// Builds template text under the canvas; `Log` at the root of the template is a Journal for bindings.
  Node& Build(const std::string& yaml) {
    return canvas.Adopt(library.Instantiate(scene, ParseYaml(yaml, "widgets.yaml"), "."));
  }
  Journal& JournalOf(Node& built) { return *built.FindDescendant("Log")->Get<Journal>(); }

  /// Touches at `from`, moves to `to` in `steps` frames, and lifts there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int id = 0) {
    Down(id, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Move(id, glm::mix(from, to, float(i) / float(steps)));
      Frame();
    }
    Up(id, to);
    Frame();
  }

  TemplateLibrary library{"."};
  Node& canvas = Canvas();
  /// The screen's centre: the canvas's origin.
  const glm::vec2 middle = kLogicalScreenSize / 2.0f;
};

}  // namespace tessarel
