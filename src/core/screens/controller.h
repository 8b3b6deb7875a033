// Controllers: the entry point of every screen, on the screen's root node.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/screens/view.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace tessarel {

template <class TView = void, class TModel = void>
class Controller;

namespace detail {
void ReportMissingView(const Component& controller);
}

/// A screen's controller. Whoever opens a screen activates its node first and then calls Open; Close, and
/// ResetController, follow. The creation hook (once, the first time the node is active) runs Initialize and then
/// AddHandlers.
///
/// This plain base drives no view: Open activates the node, Close and ResetController deactivate it. With
/// `SetToUnmountOnClose` set, Close also unmounts the controller (removes it from the mount table and destroys its
/// node, at the end of the frame).
template <>
class Controller<void, void> : public Component {
 public:
  static void Describe(Type<Controller>& type);

  virtual void Initialize() = 0;
  /// The concrete controller subscribes to its view's events and controls here.
  virtual void AddHandlers() = 0;
  virtual void ResetController();
  virtual void Open();
  virtual void Close();

  bool SetToUnmountOnClose = false;

 protected:
  Controller() = default;
  void OnCreate() override;
  /// Unmounts this controller through the mount manager.
  void UnmountSelf();
};

/// A controller that drives a view. Open gives the view its open command, ResetController its reset command; none of
/// them activates or deactivates the node. Close with `SetToUnmountOnClose`: a view that is not open (never opened,
/// still opening or already closed) is unmounted at once, with no close transition and no OnCloseEnd; an open view
/// closes and is unmounted from within its OnCloseEnd, after the callbacks added before.
template <class TView>
class Controller<TView, void> : public Controller<> {
  static_assert(std::is_base_of_v<tessarel::View<>, TView>);

 public:
  static void Describe(Type<Controller>& type) {
    type.template Base<Controller<>>();
    type.Field("view", &Controller::view);
  }

  /// The view this controller drives; null when the template names none.
  TView* View() const { return view.Get(); }

  void Initialize() override {
    if (auto* v = RequireView()) v->Initialize();
  }
  void ResetController() override {
    if (auto* v = RequireView()) v->ResetView();
  }
  void Open() override {
    if (auto* v = RequireView()) v->Open();
  }
  void Close() override {
    auto* v = RequireView();
    if (SetToUnmountOnClose) {
      if (!v || !v->IsOpen()) {
        UnmountSelf();
        return;
      }
      v->OnCloseEnd.Add(LifeToken(), [this] { UnmountSelf(); });
    }
    if (v) v->Close();
  }

  Ref<TView> view;

 private:
  TView* RequireView() const {
    if (!view) detail::ReportMissingView(*this);
    return view.Get();
  }
};

/// A controller with a model. The model is made (its keys declared) and handed to the view the first time it is
/// needed: reading Model(), Initialize, ResetController, Open or Close, whichever comes first. So the view holds it
/// before it is first initialised, and also when Close reaches a screen whose creation hook never ran.
template <class TView, class TModel>
class Controller : public Controller<TView, void> {
  static_assert(std::is_base_of_v<BaseModel, TModel>);
  static_assert(ViewOfModel<TView, TModel>, "the view must take this controller's model");
  using Base = Controller<TView, void>;

 public:
  TModel& Model() {
    EnsureModel();
    return *model;
  }

  void Initialize() override {
    EnsureModel();
    Base::Initialize();
  }
  void ResetController() override {
    EnsureModel();
    Base::ResetController();
  }
  void Open() override {
    EnsureModel();
    Base::Open();
  }
  void Close() override {
    EnsureModel();
    Base::Close();
  }

 protected:
  /// Makes the model and hands it to the view.
  void SetModel() {
    model = BaseModel::Create<TModel>();
    if (auto* v = this->View()) v->SetModel(model);
    isModelSet = true;
  }

  bool isModelSet = false;
  std::shared_ptr<TModel> model;

 private:
  void EnsureModel() {
    if (!isModelSet) SetModel();
  }
};

}  // namespace tessarel
