// Small screens for the screen tests: each view kind with a journal of the hooks it ran, and controllers for the
// fixture templates in fixtures/ui-screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/models/base_model.h"
#include "core/screens/animated_view.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "core/screens/lerp_view.h"
#include "core/screens/tween_view.h"

namespace tessarel::testing {

class ScreenModel final : public BaseModel {
 protected:
  void Initialize() override { Set("title", std::string("Hello")); }
};

using Journal = std::vector<std::string>;

/// Writes the hooks of the state machine into a journal, and the events raised, with the model's title when it
/// arrives.
template <class Kind>
class ProbeView : public Kind {
 public:
  Journal journal;
  /// Starts writing the four events into the journal as well.
  void WatchEvents() {
    this->OnOpenBegin.Add(this->LifeToken(), [this] { journal.push_back("OpenBegin"); });
    this->OnOpenEnd.Add(this->LifeToken(), [this] { journal.push_back("OpenEnd"); });
    this->OnCloseBegin.Add(this->LifeToken(), [this] { journal.push_back("CloseBegin"); });
    this->OnCloseEnd.Add(this->LifeToken(), [this] { journal.push_back("CloseEnd"); });
  }

 protected:
  void AddHandlers() override {
    journal.push_back("AddHandlers");
    if (BaseModel* model = this->BoundModel()) model->Subscribe("title", title_);
  }
  void RemoveHandlers() override {
    journal.push_back("RemoveHandlers");
    if (BaseModel* model = this->BoundModel()) model->Unsubscribe("title", title_);
  }
  void OnOpenCommandGiven() override { journal.push_back("OpenCommand"); }
  void OnCloseCommandGiven() override { journal.push_back("CloseCommand"); }

 private:
  void OnTitle(bool initial, const ModelValue& value) {
    journal.push_back(std::string(initial ? "title " : "title changed ") + value.As<std::string>());
  }
  BaseModel::ModelCallback title_{this, &ProbeView::OnTitle};
};

/// A view whose transitions end only when the test says so.
class ManualView final : public ProbeView<BaseView<>> {
 public:
  void FinishOpen() { OnOpenComplete(); }
  void FinishClose() { OnCloseComplete(); }
  using BaseView::bgBlockerView;
  using BaseView::fgBlockerView;

 protected:
  void InitiateOpen() override { journal.push_back("InitiateOpen"); }
  void InitiateClose() override { journal.push_back("InitiateClose"); }
  void InitiateReset() override { journal.push_back("InitiateReset"); }
};

/// The same with a model.
class ManualModelView final : public ProbeView<BaseView<ScreenModel>> {
 protected:
  void InitiateOpen() override { journal.push_back("InitiateOpen"); }
  void InitiateClose() override { journal.push_back("InitiateClose"); }
  void InitiateReset() override {}
};

class PlainScreenView final : public ProbeView<EmptyView<ScreenModel>> {};

/// A popup in the manner of the game's popup bases: it locks the background when told to open and unlocks it when its
/// close has ended, and puts completion actions of its own on its tweens (which the view replaces).
class TweenScreenView final : public ProbeView<TweenView<ScreenModel>> {
 public:
  bool ownCompletionRan = false;

 protected:
  void OnCreate() override;
  void OnOpenCommandGiven() override;
  void TweenReset() override;
  std::shared_ptr<motion::Tween> TweenOpen() override;
  std::shared_ptr<motion::Tween> TweenClose() override;
};

class LerpScreenView final : public ProbeView<CurveScaleView<ScreenModel>> {
 public:
  using LerpView::currentOpenAmount;
};

class AnimatedScreenView final : public ProbeView<AnimatedView<ScreenModel>> {};

template <class V>
class ProbeController : public Controller<V, ScreenModel> {
 public:
  Journal journal;
  void Initialize() override {
    journal.push_back("Initialize");
    Controller<V, ScreenModel>::Initialize();
  }
  void AddHandlers() override { journal.push_back("AddHandlers"); }
};

class PlainScreenController final : public ProbeController<PlainScreenView> {};
class TweenScreenController final : public ProbeController<TweenScreenView> {};
class LerpScreenController final : public ProbeController<LerpScreenView> {};
class AnimatedScreenController final : public ProbeController<AnimatedScreenView> {};
/// A screen with no template.
class MissingScreenController final : public ProbeController<PlainScreenView> {};

}  // namespace tessarel::testing
