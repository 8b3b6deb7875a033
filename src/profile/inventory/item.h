// Catalogue items of the inventory, and owned entries of them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/fields.h"

namespace tessarel {

/// One item of the inventory's catalogue, authored in the configuration. Ids compare exactly (case matters).
struct Item {
  /// Authoring only.
  bool creatingInstance = false;
  std::string id;
  std::string title;
  /// Obsolete: nothing reads it.
  bool consumable = false;
  /// 0 or less: unlimited.
  std::int32_t maxQuantity = 0;

  const std::string& Id() const { return id; }
  const std::string& Title() const { return title; }
  std::int32_t MaxQuantity() const { return maxQuantity; }

  static Item Create(std::string id, std::string title, std::int32_t maxQuantity);
  /// "Item id: <id>\nTitle: <title>\nMaxQuantity: <max>".
  std::string ToString() const;

  static void Describe(Record<Item>& record);
};

/// An owned entry: how many of a catalogue item the player has. `item` points into the configuration asset, which
/// lives for the whole process.
struct ItemEntry {
  std::int32_t quantity = 0;
  const Item* item = nullptr;
};

}  // namespace tessarel
