/*
 * Open and close raise their begin event before switching the content, so its listeners still find
 * the content as it was.
 */
#include "core/screens/empty_view.h"

namespace tessarel {

TESSAREL_REGISTER(StandaloneEmptyView);

void EmptyView<>::InitiateOpen() {
  OnOpenBegin.Raise();
  ContentEnabled(true);
  OnOpenComplete();
}

void EmptyView<>::InitiateClose() {
  OnCloseBegin.Raise();
  ContentEnabled(false);
  OnCloseComplete();
}

void EmptyView<>::InitiateReset() { ContentEnabled(false); }

}  // namespace tessarel
