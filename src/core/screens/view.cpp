/*
 * Carries out each command in a fixed order: flags, binding, command hook, then the Initiate
 * method. A view kind may therefore complete inside its Initiate call, since the matching flag is
 * already set when CompleteOpen or CompleteClose tests it. Binding changes go through SetIsBound,
 * which has OnBindingUpdate switch tap relays, handlers and model together.
 */
#include "core/screens/view.h"

#include "engine/scene/fields.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

void View<>::Describe(Type<View>& type) {
  type.Field("resetBeforeOpenCall", &View::resetBeforeOpenCall);
  type.Field("keepBindingsOnWhenClosed", &View::keepBindingsOnWhenClosed);
  type.Operation("Open", &View::Open);
  type.Operation("Close", &View::Close);
  type.Operation("ResetView", &View::ResetView);
}

void View<>::SetIsBound(bool bound) {
  if (keepBindingsOnWhenClosed || isBound_ == bound) return;
  isBound_ = bound;
  OnBindingUpdate();
}

void View<>::OnBindingUpdate() {
  if (isBound_) {
    BindTapRelays(true);
    AddHandlers();
  } else {
    RemoveHandlers();
    BindTapRelays(false);
  }
  if (!boundModel_) return;
  if (isBound_)
    boundModel_->Bind();
  else
    boundModel_->Unbind();
}

void View<>::RelayTaps(Ref<ui::Button>& button, Event<>& event) {
  // Allocated separately because the relay's address identifies the listener; it must not move
  // when the vector grows.
  auto relay = std::make_unique<TapRelay>();
  relay->button = &button;
  relay->event = &event;
  relay->life = LifeToken();
  tapRelays_.push_back(std::move(relay));
}

void View<>::BindTapRelays(bool bind) {
  for (const auto& relay : tapRelays_) {
    if (bind) {
      // Remembers the button actually subscribed, so unbinding removes the listener from that one
      // even if the field has changed since.
      relay->bound = *relay->button;
      if (ui::Button* button = relay->bound.Get()) button->clicked.Add(relay.get(), &TapRelay::Raise);
    } else {
      if (ui::Button* button = relay->bound.Get()) button->clicked.Remove(relay.get(), &TapRelay::Raise);
      relay->bound = nullptr;
    }
  }
}

void View<>::ResetView() {
  isOpen_ = isOpening_ = isClosing_ = false;
  SetIsBound(false);
  OnResetCommandGiven();
  InitiateReset();
}

void View<>::Open() {
  if (resetBeforeOpenCall)
    ResetView();
  else if (isOpening_)
    return;
  isOpening_ = true;
  isClosing_ = false;
  SetIsBound(true);
  OnOpenCommandGiven();
  InitiateOpen();
}

void View<>::Close() {
  if (isClosing_) return;
  isOpening_ = false;
  isClosing_ = true;
  SetIsBound(false);
  OnCloseCommandGiven();
  InitiateClose();
}

bool View<>::CompleteOpen() {
  if (!isOpening_) return false;
  // Flags settle before the event is raised, so a listener that gives a new command starts from
  // the finished state.
  isOpening_ = false;
  isOpen_ = true;
  OnOpenEnd.Raise();
  return true;
}

bool View<>::CompleteClose() {
  if (!isClosing_) return false;
  isClosing_ = false;
  isOpen_ = false;
  OnCloseEnd.Raise();
  return true;
}

}  // namespace tessarel
