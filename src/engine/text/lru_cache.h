// A least-recently-used cache with a cost budget: what keeps rasterised text and pictures from being drawn twice.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace tessarel {

/// Maps keys to values and forgets the least recently used ones once the summed cost passes the budget. The
/// newest entry is always kept, whatever its cost. `Hash` and `Equal` may be transparent, so that a key can be
/// looked up without building one. Not thread-safe.
template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<>>
class LruCache {
 public:
  explicit LruCache(std::size_t budget) : budget_(budget) {}

  /// The value stored under `key`, which becomes the most recently used; nullptr when absent.
  template <typename Lookup>
  const Value* Find(const Lookup& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second.order);
    return &found->second.value;
  }

  /// Stores `value` under `key` (replacing what was there) and evicts to stay within the budget.
  const Value& Insert(Key key, Value value, std::size_t cost) {
    if (const auto found = entries_.find(key); found != entries_.end()) Erase(found);
    auto [slot, added] = entries_.emplace(std::move(key), Slot{std::move(value), cost, {}});
    order_.push_front(&slot->first);
    slot->second.order = order_.begin();
    cost_ += cost;
    while (cost_ > budget_ && order_.size() > 1) Erase(entries_.find(*order_.back()));
    return slot->second.value;
  }

  /// Forgets the least recently used entry and hands back its value; the cache must not be empty.
  Value TakeOldest() {
    const auto oldest = entries_.find(*order_.back());
    Value value = std::move(oldest->second.value);
    Erase(oldest);
    return value;
  }

  std::size_t Count() const { return entries_.size(); }
  std::size_t Budget() const { return budget_; }
  std::size_t Cost() const { return cost_; }

  void Clear() {
    entries_.clear();
    order_.clear();
    cost_ = 0;
  }

 private:
  // Node-based maps keep element addresses stable, so the order list can point at the keys.
  using Order = std::list<const Key*>;
  struct Slot {
    Value value;
    std::size_t cost = 0;
    typename Order::iterator order;
  };
  using Entries = std::unordered_map<Key, Slot, Hash, Equal>;

  void Erase(typename Entries::iterator entry) {
    cost_ -= entry->second.cost;
    order_.erase(entry->second.order);
    entries_.erase(entry);
  }

  std::size_t budget_;
  std::size_t cost_ = 0;
  Entries entries_;
  Order order_;
};

}  // namespace tessarel
