// Views: the open/close state machine that every screen's look is driven by.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/models/base_model.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Button;
}  // namespace ui

template <class TModel = void>
class View;

/// The state machine of a screen's look, by three flags (IsOpening, IsClosing, IsOpen), and the binding of its
/// handlers.
///
/// Commands: Open() starts an open (ignored while opening, unless `resetBeforeOpenCall` makes every open a reset
/// followed by a fresh open); Close() starts a close (ignored while closing); ResetView() is always accepted and clears
/// every flag. A concrete view kind starts the transition in InitiateOpen / InitiateClose / InitiateReset, raises
/// OnOpenBegin or OnCloseBegin when it starts and reports its end (BaseView::OnOpenComplete / OnCloseComplete); an end
/// that arrives after the direction changed is ignored, so a superseded transition raises no end event.
///
/// Every accepted open binds and every accepted close or reset unbinds: AddHandlers / RemoveHandlers (with the tap
/// relays bound before the one and unbound after the other), then the model's Bind / Unbind when the view holds one.
/// With `keepBindingsOnWhenClosed` the state machine never changes the binding, so a view marked so is never bound by
/// it. Main thread only.
template <>
class View<void> : public Component {
 public:
  static void Describe(Type<View>& type);

  // Commands ----------------------------------------------------------------------------------------------------------
  virtual void ResetView();
  virtual void Open();
  virtual void Close();
  /// Called by the controller's Initialize; empty here.
  virtual void Initialize() {}

  bool IsOpening() const { return isOpening_; }
  bool IsClosing() const { return isClosing_; }
  /// The last completed transition was an open.
  bool IsOpen() const { return isOpen_; }
  bool IsBound() const { return isBound_; }
  /// Ignored when `keepBindingsOnWhenClosed` is set or nothing changes; otherwise stores it and runs OnBindingUpdate.
  void SetIsBound(bool bound);

  /// Raised by the concrete view kind when a transition starts, and by the state machine when one completes. Callbacks
  /// run in the order added; one added twice runs twice.
  Event<> OnOpenBegin;
  Event<> OnOpenEnd;
  Event<> OnCloseBegin;
  Event<> OnCloseEnd;

  bool resetBeforeOpenCall = false;
  bool keepBindingsOnWhenClosed = false;

 protected:
  View() = default;

  /// Start the open or close transition; put the closed look in place at once.
  virtual void InitiateOpen() = 0;
  virtual void InitiateClose() = 0;
  virtual void InitiateReset() = 0;
  /// Subscribe the view's handlers (model keys, buttons), and undo that. Nothing by default.
  virtual void AddHandlers() {}
  virtual void RemoveHandlers() {}
  /// Passes every tap of `button` on as `event` while the view is bound; silent once the view is gone. Declared once,
  /// in the view's constructor; the button is the one the field holds when the view binds.
  void RelayTaps(Ref<ui::Button>& button, Event<>& event);
  virtual void OnOpenCommandGiven() {}
  virtual void OnCloseCommandGiven() {}
  virtual void OnResetCommandGiven() {}
  /// Handlers when bound, else their removal; then the model's Bind or Unbind.
  virtual void OnBindingUpdate();

  /// The state machine's side of a completed transition; false when the completion was ignored.
  bool CompleteOpen();
  bool CompleteClose();

  /// The model that binding follows; none for a plain view.
  void SetBoundModel(std::shared_ptr<BaseModel> model) { boundModel_ = std::move(model); }
  BaseModel* BoundModel() const { return boundModel_.get(); }

 private:
  bool isOpening_ = false;
  bool isClosing_ = false;
  bool isOpen_ = false;
  bool isBound_ = false;
  std::shared_ptr<BaseModel> boundModel_;

  /// One button's taps passed on as one event: a listener of the button's `clicked` that lives as long as the view.
  struct TapRelay {
    Ref<ui::Button>* button = nullptr;
    Event<>* event = nullptr;
    std::weak_ptr<const void> life;
    Ref<ui::Button> bound;
    void Raise() { event->Raise(); }
    std::weak_ptr<const void> LifeToken() const { return life; }
  };
  void BindTapRelays(bool bind);
  std::vector<std::unique_ptr<TapRelay>> tapRelays_;
};

/// Gives a view kind its model-bound twin: `Model()` is the model the controller handed over with SetModel, and the
/// model is bound and unbound with the view's handlers (after them). The view kinds are named with the model type as
/// their argument: `TweenView<HintModel>` is the model-bound TweenView.
template <class Kind, class TModel>
class ModelBound : public Kind {
  static_assert(std::is_base_of_v<View<>, Kind>);
  static_assert(std::is_base_of_v<BaseModel, TModel>);

 public:
  using ModelType = TModel;

  /// Null until a controller has set it.
  TModel* Model() const { return model_.get(); }
  void SetModel(std::shared_ptr<TModel> model) {
    model_ = model;
    this->SetBoundModel(std::move(model));
  }

 private:
  std::shared_ptr<TModel> model_;
};

/// The model-bound view: a View whose binding also binds a model.
template <class TModel>
class View : public ModelBound<View<>, TModel> {};

/// A view type that can take a model of type TModel.
template <class V, class TModel>
concept ViewOfModel = std::is_base_of_v<View<>, V> && requires(V& view, std::shared_ptr<TModel> model) {
  view.SetModel(model);
};

}  // namespace tessarel
