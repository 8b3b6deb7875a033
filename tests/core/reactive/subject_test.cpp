/*
 * Checks how Subject and its Subscription handles behave when values change and subscribers come
 * and go. The tests subscribe lambdas that record or count their calls, set values and compare the
 * record. A callback's bool is true for the call made inside Subscribe and false for one caused by
 * SetValue, so the counters mostly add only on false. Handles are kept in named locals because a
 * subscription ends with its handle.
 */
#include "core/reactive/subject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace tessarel {
namespace {

// The callback captures `this`, so the object must stay in place for as long as the subscription
// can call it.
struct Calls {
  std::vector<std::pair<bool, int>> seen;
  Subject<int>::SubscriptionCallback Callback() {
    return [this](bool init, const int& value) { seen.emplace_back(init, value); };
  }
};

TEST(Subject, NotifiesOnlyOnChange) {
  Subject<int> subject(1);
  Calls calls;
  auto handle = subject.Subscribe(calls.Callback());
  subject.SetValue(2);
  // Equal to the stored 2, so it adds no entry. The 1 that follows does, because the comparison is
  // with the current value and not with earlier ones.
  subject.SetValue(2);
  subject.SetValue(1);
  EXPECT_EQ(calls.seen, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 2}, {false, 1}}));
  EXPECT_EQ(subject.Value(), 1);
  EXPECT_EQ(static_cast<const int&>(subject), 1);
}

TEST(Subject, SubscribeCallsOnlyTheNewCallback) {
  Subject<std::string> subject("a");
  std::vector<std::string> first;
  std::vector<std::string> second;
  auto a = subject.Subscribe([&](bool, const std::string& v) { first.push_back(v); });
  auto b = subject.Subscribe([&](bool init, const std::string& v) { second.push_back(init ? "init:" + v : v); });
  EXPECT_EQ(first, std::vector<std::string>{"a"});
  EXPECT_EQ(second, std::vector<std::string>{"init:a"});
}

TEST(Subject, TwiceSubscribedIsCalledTwiceUntilOneUnsubscribe) {
  Subject<int> subject(0);
  int calls = 0;
  auto callback = [&](bool init, const int&) { calls += init ? 0 : 1; };
  auto a = subject.Subscribe(callback);
  auto b = subject.Subscribe(callback);
  subject.SetValue(1);
  EXPECT_EQ(calls, 2);
  // Ends one of two registrations of the same callback, so the next change takes the count from 2
  // to 3 and not to 4.
  subject.Unsubscribe(a);
  subject.SetValue(2);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(subject.SubscriberCount(), 1u);
}

TEST(Subject, EmptyCallbackChangesNothing) {
  Subject<int> subject(0);
  auto handle = subject.Subscribe(nullptr);
  EXPECT_FALSE(handle.Active());
  EXPECT_EQ(subject.SubscriberCount(), 0u);
  subject.SetValue(1);
}

TEST(Subject, SharedObjectsCompareByValueButListsByIdentity) {
  Subject<std::shared_ptr<const std::string>> text(std::make_shared<const std::string>("x"));
  int textCalls = 0;
  auto t = text.Subscribe([&](bool init, const auto&) { textCalls += init ? 0 : 1; });
  text.SetValue(std::make_shared<const std::string>("x"));
  EXPECT_EQ(textCalls, 0);
  text.SetValue(nullptr);
  text.SetValue(nullptr);
  EXPECT_EQ(textCalls, 1);

  Subject<std::shared_ptr<const std::vector<int>>> list(std::make_shared<const std::vector<int>>(1, 5));
  int listCalls = 0;
  auto l = list.Subscribe([&](bool init, const auto&) { listCalls += init ? 0 : 1; });
  // The new vector also holds a single 5, yet the change is reported, because lists are compared
  // by pointer.
  list.SetValue(std::make_shared<const std::vector<int>>(1, 5));
  EXPECT_EQ(listCalls, 1);
}

TEST(Subject, NotificationUsesTheSubscribersOfItsStart) {
  Subject<int> subject(0);
  Calls late;
  Subscription added;
  Subscription second;
  int secondCalls = 0;
  // Subscribed ahead of `second`, so this callback resets that handle before its turn comes. The
  // early return keeps the call made inside Subscribe from doing so already.
  auto first = subject.Subscribe([&](bool init, const int&) {
    if (init) return;
    added = subject.Subscribe(late.Callback());
    second.Reset();
  });
  second = subject.Subscribe([&](bool init, const int&) { secondCalls += init ? 0 : 1; });
  subject.SetValue(1);
  // The one added during the change heard only its own first call; the one removed was not called.
  EXPECT_EQ(late.seen, (std::vector<std::pair<bool, int>>{{true, 1}}));
  EXPECT_EQ(secondCalls, 0);
}

TEST(Subject, HandlesUnsubscribeOnDestructionAndOutliveTheirSubject) {
  Subscription survivor;
  {
    Subject<int> subject(0);
    int calls = 0;
    {
      // The handle dies at the inner brace, so `calls` stays at the 1 from the initial call.
      auto handle = subject.Subscribe([&](bool, const int&) { ++calls; });
    }
    subject.SetValue(1);
    EXPECT_EQ(calls, 1);
    survivor = subject.Subscribe([](bool, const int&) {});
  }
  EXPECT_FALSE(survivor.Active());
  survivor.Reset();
}

TEST(Subject, SubscribingFromManyThreadsIsSafe) {
  Subject<int> subject(0);
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&subject] {
      for (int i = 0; i < 500; ++i) {
        auto handle = subject.Subscribe([](bool, const int&) {});
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(subject.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace tessarel
