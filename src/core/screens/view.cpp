#include "core/screens/view.h"

#include "engine/scene/fields.h"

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
  if (isBound_)
    AddHandlers();
  else
    RemoveHandlers();
  if (!boundModel_) return;
  if (isBound_)
    boundModel_->Bind();
  else
    boundModel_->Unbind();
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
