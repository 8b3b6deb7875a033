// The cloud copy of one player's profile: the document "Users"/<profile id> with the field "User".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "sdk/documents.h"

namespace tessarel {

/// Reads, updates and creates the one document. Each operation is a routine that looks at the service's answer once a
/// frame and reports only through its callbacks and the log. Copies of the object are kept alive by their routines.
class Database : public std::enable_shared_from_this<Database> {
 public:
  using Fields = sdk::DocumentFields;
  /// What asking to create the missing document came to.
  enum class Creation {
    /// It was missing and is now written.
    Created,
    /// It is there already: made meanwhile by another push, which found it missing first.
    AlreadyThere,
    /// It was missing and could not be written.
    Failed,
    /// Whether it is there could not be read.
    Unknown,
  };
  /// Asks whether the document is missing and creates it; answers once with what came of it.
  using CreateIfMissing = std::function<void(std::function<void(Creation)>)>;

  static constexpr const char* CollectionPath = "Users";

  /// `id` must be a safe document name (IsSafeDocumentId).
  static std::shared_ptr<Database> Make(std::string id, CreateIfMissing createIfMissing);

  /// One non-empty name: no "/", not "." or "..".
  static bool IsSafeDocumentId(std::string_view id);

  /// onResult(fields) when the document exists; onFail(true) when it does not; onFail(false) when the read failed or
  /// was cancelled.
  Routine GetUserProfile(std::function<void(const Fields&)> onResult, std::function<void(bool)> onFail);
  /// Updates the document's fields; a failed update (typically: no document yet, which is no fault) asks to create it,
  /// until a creation failed in this run. When another push made the document meanwhile, the update is made again,
  /// once, unless a later push is under way (it carries newer fields).
  Routine UpdateUserProfile(Fields data);
  /// Writes the document with `data` as its whole content; `onDone` hears whether it was written.
  Routine CreateUserProfile(Fields data, std::function<void(bool written)> onDone = {});

  const std::string& Id() const { return id_; }

  /// Set once a creation failed; from then on failed updates only log.
  static bool isCreateUserJobFaulty;

 private:
  Database(std::string id, CreateIfMissing createIfMissing)
      : id_(std::move(id)), createIfMissing_(std::move(createIfMissing)) {}

  static Routine Get(std::shared_ptr<Database> self, std::function<void(const Fields&)> onResult,
                     std::function<void(bool)> onFail);
  static Routine Update(std::shared_ptr<Database> self, Fields data, int push);
  static Routine Create(std::shared_ptr<Database> self, Fields data, std::function<void(bool)> onDone);

  std::string id_;
  CreateIfMissing createIfMissing_;
  /// Pushes started, which numbers each.
  int pushes_ = 0;
};

}  // namespace tessarel
