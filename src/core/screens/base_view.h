// The base of every concrete view kind: the visible content and the two touch blockers.
#pragma once

#include "core/screens/view.h"
#include "engine/scene/node.h"

namespace tessarel {

template <class TModel = void>
class BaseView;

/// A view with a content root and two optional full-screen blockers: the background blocker behind the content
/// swallows touches meant for screens below, the foreground blocker in front of it swallows touches on the view itself.
///
/// A blocker is a plain overlay (shown by activating its node) or carries a view of its own (shown by opening that
/// view). At creation a blocker that carries a view is activated for good and its own picture stops catching touches,
/// so that only the blocker view's content does. A concrete kind calls OnOpenComplete / OnCloseComplete exactly when
/// its transition has finished; a completion that no longer matches the direction is ignored.
///
/// `resetBeforeOpenCall` is on for this family (screen templates may switch it off).
template <>
class BaseView<void> : public View<> {
 public:
  static void Describe(Type<BaseView>& type);

  /// The foreground blocker: opened or shown when true, closed or hidden when false; nothing without one.
  void InputLock(bool locked);
  /// The background blocker, likewise.
  void BgLock(bool locked);
  /// Activates or deactivates the content root, when there is one.
  void ContentEnabled(bool enabled);

  Ref<Node> ContentRoot;
  Ref<Node> backgroundBlocker;
  Ref<Node> foregroundBlocker;

 protected:
  BaseView() { resetBeforeOpenCall = true; }

  /// Finds the blockers' views and sets them up. A subclass that overrides it calls this first.
  void OnCreate() override;

  void OnOpenComplete() { CompleteOpen(); }
  void OnCloseComplete() { CompleteClose(); }

  Ref<View<>> bgBlockerView;
  Ref<View<>> fgBlockerView;

 private:
  static void SetBlocker(const Ref<Node>& blocker, const Ref<View<>>& blockerView, bool on);
  static void KeepBlockerViewActive(const Ref<Node>& blocker);
};

template <class TModel>
class BaseView : public ModelBound<BaseView<>, TModel> {};

}  // namespace tessarel
