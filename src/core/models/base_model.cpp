/*
 * Stores each key's observable value together with the callbacks recorded for it. Subscribe
 * records a callback in any state, but values reach it only through an attachment, made by
 * Subscribe while bound or by Bind later. Unbind drops the attachments and keeps the records.
 * Callbacks may subscribe or unsubscribe while being attached, which is why bindings are addressed
 * by index.
 */
#include "core/models/base_model.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/log.h"

namespace tessarel {

// A linear search in insertion order. Entries sit behind unique_ptr, so the returned pointer
// survives growth of cache_.
BaseModel::ReactiveMember* BaseModel::Find(std::string_view key) const {
  const auto it = std::find_if(cache_.begin(), cache_.end(), [&](const auto& entry) { return entry.first == key; });
  return it == cache_.end() ? nullptr : it->second.get();
}

void BaseModel::Set(std::string_view key, ModelValue value) {
  if (ReactiveMember* entry = Find(key)) {
    entry->member.SetValue(std::move(value));
    return;
  }
  cache_.emplace_back(std::string(key), std::make_unique<ReactiveMember>(std::move(value)));
}

const ModelValue& BaseModel::Get(std::string_view key) const {
  const ReactiveMember* entry = Find(key);
  if (!entry) throw std::out_of_range("the model has no key '" + std::string(key) + "'");
  return entry->member.Value();
}

void BaseModel::Attach(ReactiveMember& entry, std::size_t index) {
  // Copied because the first call, made inside Subscribe, may grow or shrink the bindings and
  // invalidate a reference into them.
  const ModelCallback callback = entry.bindings[index].callback;
  Subscription attached =
      entry.member.Subscribe([callback](bool initial, const ModelValue& value) { callback(initial, value); });
  // The first call may have subscribed or unsubscribed on this key; keep the handle only where its binding still is.
  if (index < entry.bindings.size() && entry.bindings[index].callback == callback)
    entry.bindings[index].attached = std::move(attached);
}

void BaseModel::Subscribe(std::string_view key, ModelCallback callback) {
  ReactiveMember* entry = Find(key);
  if (!entry) {
    Log(LogSeverity::Error, "Cannot subscribe, " + std::string(key) + " does not exist.");
    return;
  }
  if (!callback) {
    Log(LogSeverity::Error, "Callback cannot be null.");
    return;
  }
  entry->bindings.push_back({std::move(callback), {}});
  if (isBound_) Attach(*entry, entry->bindings.size() - 1);
}

void BaseModel::Unsubscribe(std::string_view key, const ModelCallback& callback) {
  ReactiveMember* entry = Find(key);
  if (!entry) {
    Log(LogSeverity::Error, "Cannot unsubscribe, " + std::string(key) + " does not exist.");
    return;
  }
  if (!callback) {
    Log(LogSeverity::Error, "Callback cannot be null.");
    return;
  }
  auto& bindings = entry->bindings;
  const auto it =
      std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.callback == callback; });
  // Erases one record only: a callback recorded twice is still called once per change afterwards.
  if (it != bindings.end()) bindings.erase(it);
}

void BaseModel::Bind() {
  if (isBound_) return;
  // Set before attaching, so a callback that subscribes during the loop is attached at once; the
  // Active() test then skips that binding instead of attaching it twice.
  isBound_ = true;
  for (auto& [key, entry] : cache_)
    for (std::size_t i = 0; i < entry->bindings.size(); ++i)
      if (!entry->bindings[i].attached.Active()) Attach(*entry, i);
}

void BaseModel::Unbind() {
  if (!isBound_) return;
  isBound_ = false;
  // Only the handles are reset. The records stay, so the next Bind() attaches them again with the
  // latest values.
  for (auto& [key, entry] : cache_)
    for (auto& binding : entry->bindings) binding.attached.Reset();
}

}  // namespace tessarel
