// The view kind that switches its content on and off at once.
#pragma once

#include "core/screens/base_view.h"

namespace tessarel {

template <class TModel = void>
class EmptyView;

/// Opens by activating its content root and closes by deactivating it, both inside the command: OnOpenBegin and
/// OnOpenEnd (or OnCloseBegin and OnCloseEnd) are raised before Open (or Close) returns. A reset deactivates the
/// content.
template <>
class EmptyView<void> : public BaseView<> {
 protected:
  void InitiateOpen() override;
  void InitiateClose() override;
  void InitiateReset() override;
};

template <class TModel>
class EmptyView : public ModelBound<EmptyView<>, TModel> {};

/// An empty view that no controller drives: it binds nothing.
class StandaloneEmptyView final : public EmptyView<> {
 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

}  // namespace tessarel
