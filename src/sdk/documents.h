// A document database: collections of documents, each a map of named fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "sdk/task.h"

namespace tessarel::sdk {

/// A field's value: null, a flag, a whole number, a number or a text.
using DocumentValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using DocumentFields = std::map<std::string, DocumentValue, std::less<>>;

/// A document as read: whether it exists, and its fields when it does.
struct DocumentSnapshot {
  bool exists = false;
  DocumentFields fields;
};

/// Reads and writes single documents by collection and id. Ids are passed as values, never parsed as paths.
class IDocumentDatabase {
 public:
  virtual ~IDocumentDatabase() = default;
  virtual Task<DocumentSnapshot> Get(const std::string& collection, const std::string& id) = 0;
  /// Changes the given fields of an existing document; fails when there is no such document.
  virtual Task<Done> Update(const std::string& collection, const std::string& id, const DocumentFields& fields) = 0;
  /// Writes the document with `fields` as its whole content.
  virtual Task<Done> Set(const std::string& collection, const std::string& id, const DocumentFields& fields) = 0;
};

/// The text form of a value (a text as it is; null as empty).
std::string DocumentValueText(const DocumentValue& value);

}  // namespace tessarel::sdk
