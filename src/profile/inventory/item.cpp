/*
 * Builds catalogue items, prints them and ties each field to its name for the record description.
 */
#include "profile/inventory/item.h"

#include "engine/text/format.h"

namespace tessarel {

// Only the three arguments are set, so both flags keep their default, false.
Item Item::Create(std::string id, std::string title, std::int32_t maxQuantity) {
  Item item;
  item.id = std::move(id);
  item.title = std::move(title);
  item.maxQuantity = maxQuantity;
  return item;
}

std::string Item::ToString() const {
  return Format("Item id: {0}\nTitle: {1}\nMaxQuantity: {2}", id, title, maxQuantity);
}

void Item::Describe(Record<Item>& record) {
  record.Field("creatingInstance", &Item::creatingInstance)
      .Field("id", &Item::id)
      .Field("title", &Item::title)
      .Field("consumable", &Item::consumable)
      .Field("maxQuantity", &Item::maxQuantity);
}

}  // namespace tessarel
