/*
 * Runs reads, updates and creation of one player's document as coroutines that poll the service's
 * task. Each public method hands a shared pointer to itself to a static routine, so the object
 * outlives its caller while an answer is pending. An update that fails leads to a request to
 * create the document, and the answer decides whether the push ends or is tried once more. The
 * flag for a failed creation is shared by all Database objects.
 */
#include "profile/cloud/cloud_database.h"

#include "profile/profile_log.h"
#include "sdk/cloud_services.h"

namespace tessarel {

bool Database::isCreateUserJobFaulty = false;

namespace {

// The engine is asked once a frame whether to keep waiting; a fault is logged as it is seen, unless the caller
// handles it itself.
template <class T>
Until WaitForTaskCompletion(const sdk::Task<T>& task, bool logFault = true) {
  // The task is captured by value, so the condition does not rely on the caller's reference.
  // `logged` keeps the error to one line even if the condition is asked again after completion.
  std::function<bool()> completed = [task, logFault, logged = false]() mutable {
    if (!task.IsCompleted()) return false;
    if (logFault && task.IsFaulted() && !logged) {
      logged = true;
      ProfileLog().Error("Exception: " + task.Error());
    }
    return true;
  };
  return Until(std::move(completed));
}

}  // namespace

std::shared_ptr<Database> Database::Make(std::string id, CreateIfMissing createIfMissing) {
  return std::shared_ptr<Database>(new Database(std::move(id), std::move(createIfMissing)));
}

// A "/" would split the name into further path segments: "a/b" is refused, while "a.b" and "..."
// pass.
bool Database::IsSafeDocumentId(std::string_view id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string_view::npos;
}

Routine Database::GetUserProfile(std::function<void(const Fields&)> onResult, std::function<void(bool)> onFail) {
  return Get(shared_from_this(), std::move(onResult), std::move(onFail));
}

// The first push gets number 1. Update later compares its number with pushes_ to learn whether a
// newer push has started.
Routine Database::UpdateUserProfile(Fields data) { return Update(shared_from_this(), std::move(data), ++pushes_); }

Routine Database::CreateUserProfile(Fields data, std::function<void(bool)> onDone) {
  return Create(shared_from_this(), std::move(data), std::move(onDone));
}

Routine Database::Get(std::shared_ptr<Database> self, std::function<void(const Fields&)> onResult,
                      std::function<void(bool)> onFail) {
  const auto task = sdk::CloudServices::Documents().Get(CollectionPath, self->id_);
  co_await WaitForTaskCompletion(task);
  if (task.IsFaulted() || task.IsCanceled()) {
    if (onFail) onFail(false);
  } else if (task.Result().exists) {
    if (onResult) onResult(task.Result().fields);
  } else if (onFail) {
    onFail(true);
  }
}

Routine Database::Update(std::shared_ptr<Database> self, Fields data, int push) {
  const std::string document = std::string(CollectionPath) + "/" + self->id_;
  // `data` is passed without being moved, because the same fields may be needed for a second try
  // below.
  auto task = sdk::CloudServices::Documents().Update(CollectionPath, self->id_, data);
  // A first push finds no document: that is how it comes to be created, and no fault.
  co_await WaitForTaskCompletion(task, false);
  if (task.Succeeded()) {
    ProfileLog().Info("Updated " + document);
    co_return;
  }
  // Neither a cancelled update nor one after a failed creation asks for the document to be
  // created.
  if (task.IsCanceled() || isCreateUserJobFaulty) {
    ProfileLog().Error(task.Error());
    co_return;
  }
  ProfileLog().Info("Creating user...");
  ProfileLog().Info("(the update of " + document + " failed: " + task.Error() + ")");
  if (!self->createIfMissing_) co_return;
  const std::string failure = task.Error();
  // The answer may come during the call or frames later. Shared ownership keeps its slot valid for
  // the callback even if this routine has ended, and only the first answer counts.
  auto answer = std::make_shared<std::optional<Creation>>();
  self->createIfMissing_([answer](Creation creation) {
    if (!*answer) *answer = creation;
  });
  // A plain pointer is captured, so destroying the lambda releases nothing; `answer` in this frame
  // keeps the slot alive. createIfMissing_ has to answer, since nothing else ends this wait.
  co_await Until([pending = answer.get()] { return pending->has_value(); });
  switch (**answer) {
    case Creation::Created:
      ProfileLog().Info("User has been successfully created.");
      co_return;
    case Creation::Failed:
      isCreateUserJobFaulty = true;
      ProfileLog().Error("Could not create user..");
      ProfileLog().Error(failure);
      co_return;
    case Creation::Unknown:
      ProfileLog().Warning("Whether " + document + " exists could not be read; the update waits for the next push.");
      co_return;
    case Creation::AlreadyThere:
      break;
  }
  // If push 1 waited here while push 2 started, pushes_ is 2 and push 1 stops, so its older fields
  // do not overwrite the newer ones.
  if (push != self->pushes_) {
    ProfileLog().Info(document + " was made meanwhile; a later push updates it.");
    co_return;
  }
  task = sdk::CloudServices::Documents().Update(CollectionPath, self->id_, data);
  // This time a fault is logged by the wait itself, and no further creation is asked for.
  co_await WaitForTaskCompletion(task);
  if (task.Succeeded()) ProfileLog().Info("Updated " + document);
}

Routine Database::Create(std::shared_ptr<Database> self, Fields data, std::function<void(bool)> onDone) {
  const auto task = sdk::CloudServices::Documents().Set(CollectionPath, self->id_, data);
  co_await WaitForTaskCompletion(task);
  const bool written = task.Succeeded();
  if (written) {
    ProfileLog().Info(std::string("Created $") + CollectionPath + "/$" + self->id_);
  } else {
    ProfileLog().Error(task.Error());
  }
  if (onDone) onDone(written);
}

}  // namespace tessarel
