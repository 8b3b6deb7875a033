#include "profile/cloud/cloud_database.h"

#include "profile/profile_log.h"
#include "sdk/cloud_services.h"

namespace tessarel {

bool Database::isCreateUserJobFaulty = false;

namespace {

// The engine is asked once a frame whether to keep waiting; a fault is logged as it is seen.
template <class T>
Until WaitForTaskCompletion(const sdk::Task<T>& task) {
  std::function<bool()> completed = [task, logged = false]() mutable {
    if (!task.IsCompleted()) return false;
    if (task.IsFaulted() && !logged) {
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

bool Database::IsSafeDocumentId(std::string_view id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string_view::npos;
}

Routine Database::GetUserProfile(std::function<void(const Fields&)> onResult, std::function<void(bool)> onFail) {
  return Get(shared_from_this(), std::move(onResult), std::move(onFail));
}

Routine Database::UpdateUserProfile(Fields data) { return Update(shared_from_this(), std::move(data)); }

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

Routine Database::Update(std::shared_ptr<Database> self, Fields data) {
  const auto task = sdk::CloudServices::Documents().Update(CollectionPath, self->id_, data);
  co_await WaitForTaskCompletion(task);
  if (task.Succeeded()) {
    ProfileLog().Info(std::string("Updated ") + CollectionPath + "/" + self->id_);
  } else if (task.IsCanceled() || isCreateUserJobFaulty) {
    ProfileLog().Error(task.Error());
  } else {
    ProfileLog().Info("Creating user...");
    if (!self->createIfMissing_) co_return;
    const std::string& failure = task.Error();
    self->createIfMissing_([failure](bool created) {
      if (created) {
        ProfileLog().Info("User has been successfully created.");
        return;
      }
      isCreateUserJobFaulty = true;
      ProfileLog().Error("Could not create user..");
      ProfileLog().Error(failure);
    });
  }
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
