// The screen mount manager: screens are stored templates, copied under the UI root on demand.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/screens/controller.h"
#include "core/screens/object_manager.h"
#include "core/screens/ui_loader.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// The UI root could not be found.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Mounts screens: looks a screen's template up by its controller's type name, copies it under the UI root, keeps the
/// copy inactive until the caller opens it, and enters it in the mount table under the controller type's simple name
/// (one list per name, in mounting order). Unmounting removes the entry and destroys the copy.
///
/// Templates come from `Loader()` (by default "Brenholt/<ControllerType>", the template content/screens/<Type>.yaml)
/// and copies are made by `Manager()`; both can be replaced. The UI root is `defaultRoot` or, when that is unset, the
/// active node tagged "UIRoot"; with neither, mounting throws MissingReferenceError. A derived manager may register its
/// own permanent controllers in its creation hook. Main thread only.
class Brenholt : public SingletonBehaviour<Brenholt> {
 public:
  static constexpr std::string_view UIRootTag = "UIRoot";
  using Key = std::string;
  using Entries = std::vector<Ref<Controller<>>>;

  static void Describe(Type<Brenholt>& type);

  Node& UiRoot();
  IUiLoader& Loader();
  void SetLoader(std::unique_ptr<IUiLoader> loader) { loader_ = std::move(loader); }
  IObjectManager& Manager();
  void SetManager(std::unique_ptr<IObjectManager> manager) { manager_ = std::move(manager); }

  /// A new inactive copy of T's screen under `root`, registered; null (and an error log) when the template cannot be
  /// loaded or copied.
  template <class T>
  T* Mount() {
    return Mount<T>(UiRoot());
  }
  template <class T>
  T* Mount(Node& root);

  /// The first live copy of T, moved under `root` keeping its world placement and left as it is otherwise; or a new
  /// one mounted.
  template <class T>
  T* MountSingle() {
    return MountSingle<T>(UiRoot());
  }
  template <class T>
  T* MountSingle(Node& root);

  /// Loads T's template through the loader's asynchronous request, then mounts under the root given now and calls
  /// `onLoad` with the copy. A template or copy that fails is logged and `onLoad` is never called.
  template <class T>
  void MountAsync(std::function<void(T*)> onLoad = {}) {
    MountAsync<T>(UiRoot(), std::move(onLoad));
  }
  template <class T>
  void MountAsync(Node& root, std::function<void(T*)> onLoad = {});

  /// As MountSingle; an existing copy is handed to `onLoad` before the call returns.
  template <class T>
  void MountSingleAsync(std::function<void(T*)> onLoad = {}) {
    MountSingleAsync<T>(UiRoot(), std::move(onLoad));
  }
  template <class T>
  void MountSingleAsync(Node& root, std::function<void(T*)> onLoad = {});

  /// Enters a controller under T's simple name; the same one may be entered twice.
  template <class T>
  void Register(T* controller) {
    Register(KeyOf<T>(), controller);
  }
  void Register(const Key& key, Controller<>* controller);

  /// Removes the first entry of `instance` (in the first list holding it; an emptied list loses its key), then
  /// destroys it, also when it was in no list.
  void Unmount(const Ref<Controller<>>& instance);
  /// Unmounts every copy under T's name.
  template <class T>
  void Unmount();

  /// The first live copy of T under T's name; null when none. Stale entries are cleaned only when nothing was found.
  template <class T>
  T* FindFirst();
  /// Every live copy that is a T, under any name (copies of derived types included), in table order.
  template <class T>
  std::vector<T*> FindAll();

  bool IsAny() const { return !table_.empty(); }
  bool IsAny(std::string_view key) const { return FindList(key) != nullptr; }
  /// True while T's name is in the table, even when all its copies are destroyed.
  template <class T>
  bool IsAny() const {
    return IsAny(KeyOf<T>());
  }

  /// Removes destroyed entries, and keys left empty.
  void CleanNullified();
  void CleanNullified(std::string_view key);

  /// The mount table, in the order keys were first used.
  const std::vector<std::pair<Key, Entries>>& Table() const { return table_; }

  Ref<Node> defaultRoot;

 protected:
  template <class T>
  static Key KeyOf() {
    return TypeOf<T>().name;
  }

 private:
  const Entries* FindList(std::string_view key) const;
  Entries* FindList(std::string_view key);
  void ReportNotLoaded(std::string_view typeName);
  void ReportNotSpawned(std::string_view typeName);
  /// Steps 2 to 4 of a mount: copy, deactivate, register.
  template <class T>
  T* MountFrom(const UiTemplate& source, Node& root);

  std::vector<std::pair<Key, Entries>> table_;
  std::unique_ptr<IUiLoader> loader_;
  std::unique_ptr<IObjectManager> manager_;
};

template <class T>
T* Brenholt::MountFrom(const UiTemplate& source, Node& root) {
  T* copy = Manager().template Spawn<T>(source, root);
  if (!copy) {
    ReportNotSpawned(KeyOf<T>());
    return nullptr;
  }
  copy->node().SetActive(false);
  Register<T>(copy);
  return copy;
}

template <class T>
T* Brenholt::Mount(Node& root) {
  auto source = Loader().template Load<T>();
  if (!source) {
    ReportNotLoaded(KeyOf<T>());
    return nullptr;
  }
  return MountFrom<T>(*source, root);
}

template <class T>
T* Brenholt::MountSingle(Node& root) {
  if (T* existing = FindFirst<T>()) {
    existing->node().SetParent(&root, true);
    return existing;
  }
  return Mount<T>(root);
}

template <class T>
void Brenholt::MountAsync(Node& root, std::function<void(T*)> onLoad) {
  Loader().template LoadAsync<T>([self = Ref<Brenholt>(this), at = Ref<Node>(&root),
                                  onLoad = std::move(onLoad)](std::optional<UiTemplate> source) {
    // The manager or the root may have gone while the template was on its way.
    if (!self || !at) return;
    if (!source) {
      self->ReportNotLoaded(KeyOf<T>());
      return;
    }
    T* copy = self->template MountFrom<T>(*source, *at);
    if (copy && onLoad) onLoad(copy);
  });
}

template <class T>
void Brenholt::MountSingleAsync(Node& root, std::function<void(T*)> onLoad) {
  if (T* existing = FindFirst<T>()) {
    existing->node().SetParent(&root, true);
    if (onLoad) onLoad(existing);
    return;
  }
  MountAsync<T>(root, std::move(onLoad));
}

template <class T>
void Brenholt::Unmount() {
  const Entries* list = FindList(KeyOf<T>());
  if (!list) return;
  const Entries copies = *list;
  for (const auto& entry : copies) Unmount(entry);
}

template <class T>
T* Brenholt::FindFirst() {
  const Entries* list = FindList(KeyOf<T>());
  if (!list) return nullptr;
  bool stale = false;
  for (const auto& entry : *list) {
    if (!entry) {
      stale = true;
      continue;
    }
    if (auto* found = dynamic_cast<T*>(entry.Get())) return found;
  }
  if (stale) CleanNullified();
  return nullptr;
}

template <class T>
std::vector<T*> Brenholt::FindAll() {
  std::vector<T*> found;
  bool stale = false;
  for (const auto& [key, list] : table_) {
    for (const auto& entry : list) {
      if (!entry) {
        stale = true;
      } else if (auto* match = dynamic_cast<T*>(entry.Get())) {
        found.push_back(match);
      }
    }
  }
  if (stale) CleanNullified();
  return found;
}

namespace Extensions {

/// Mount<T>(parent) of the mount manager's instance.
template <class T>
T* Mount(Node& parent) {
  Brenholt* manager = Brenholt::Instance();
  return manager ? manager->Mount<T>(parent) : nullptr;
}

/// Unmount(controller) of the mount manager's instance.
void Unmount(Controller<>& controller);

}  // namespace Extensions

}  // namespace tessarel
