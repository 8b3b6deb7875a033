// A running game with a UI root and the fixture screen templates, for the screen tests.
#pragma once

#include <algorithm>
#include <string>

#include "core/core_fixture.h"
#include "core/screens/brenholt.h"
#include "core/screens/test_screens.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel::testing {

class ScreenTest : public CoreTest {
 protected:
  ScreenTest() {
    TemplateLibrary::SetInstance(&library);
    uiRoot.MakeRect();
    uiRoot.SetTag("UIRoot");
  }
  ~ScreenTest() override { TemplateLibrary::SetInstance(nullptr); }

  Brenholt& mounts() { return *Brenholt::Instance(); }

  /// Mounts a fixture screen and opens it as the GUI state machine does: activate, then Open.
  template <class T>
  T& MountAndOpen() {
    T* controller = mounts().MountSingle<T>();
    controller->node().SetActive(true);
    controller->Open();
    return *controller;
  }

  static bool Has(const Journal& journal, const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
  static long Occurrences(const Journal& journal, const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
  }

  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/ui-screens"};
  Node& uiRoot = scene.CreateRoot("Canvas");
};

}  // namespace tessarel::testing
