// Single instances with an asynchronous start-up that ends in one InitializationResult.
#pragma once

#include <functional>

#include "core/modules/completion.h"
#include "core/singletons/lazy_instance.h"
#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// A plain single instance with a start-up. Initialize() has no guard: each call runs the concrete
/// OnInitialize(setResult) again, and only the first result counts.
template <class T>
class AsyncSingleton : public IAsyncInitialize {
 public:
  using SetResult = std::function<void(InitializationResult)>;

  static T& Instance() { return LazyInstance<T>::Get(); }

  void Initialize() {
    OnInitialize([this](InitializationResult result) { SetState(result); });
  }
  /// A result has been set, whatever it is.
  bool IsReady() const { return completion_.IsSet(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override {
    completion_.WhenReady(std::move(callback));
  }

 protected:
  AsyncSingleton() = default;
  virtual ~AsyncSingleton() = default;
  virtual void OnInitialize(SetResult setResult) = 0;

 private:
  void SetState(InitializationResult result) {
    if (completion_.IsSet()) return;
    completion_.MarkSet(true);
    completion_.State().SetValue(result);
    completion_.Complete();
  }

  Completion completion_;
};

/// A component single instance with a start-up. As AsyncSingleton, except that a result set after the first one still
/// reaches State() (and its subscribers), though no waiter hears of it.
template <class T>
class AsyncSingletonBehaviour : public SingletonBehaviour<T>, public IAsyncInitialize {
 public:
  using SetResult = std::function<void(InitializationResult)>;

  void Initialize() {
    OnInitialize([ref = Ref<AsyncSingletonBehaviour>(this)](InitializationResult result) {
      if (ref) ref->SetState(result);
    });
  }
  bool IsReady() const { return completion_.IsSet(); }
  Subject<InitializationResult>& State() { return completion_.State(); }

  void WhenReady(std::function<void(InitializationResult)> callback) override {
    completion_.WhenReady(std::move(callback));
  }
  /// `callback()` once a completion brings Initialized (at once when it already has).
  void WhenInitialized(std::function<void()> callback) {
    completion_.WhenResult(InitializationResult::Initialized, std::move(callback));
  }
  /// `callback()` once a completion brings FailedToInitialize (at once when it already has).
  void WhenFailedToInitialize(std::function<void()> callback) {
    completion_.WhenResult(InitializationResult::FailedToInitialize, std::move(callback));
  }

 protected:
  AsyncSingletonBehaviour() = default;
  virtual void OnInitialize(SetResult setResult) = 0;

 private:
  void SetState(InitializationResult result) {
    if (completion_.IsSet()) {
      completion_.State().SetValue(result);
      return;
    }
    completion_.MarkSet(true);
    completion_.State().SetValue(result);
    completion_.Complete();
  }

  Completion completion_;
};

}  // namespace tessarel
