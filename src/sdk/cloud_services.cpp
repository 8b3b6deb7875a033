/*
 * Holds the run's cloud services in one static set, hands them out by reference and turns document
 * values into text. Install has to come before the getters, which throw while their service is
 * missing.
 */
#include "sdk/cloud_services.h"

#include <stdexcept>

namespace tessarel::sdk {

namespace {

CloudServices::Set& Installed() {
  static CloudServices::Set services;
  return services;
}

// The reference does not share ownership: once Install or Uninstall drops the set's pointer, it is
// valid only if something else still owns the service.
template <class T>
T& Require(const std::shared_ptr<T>& service) {
  if (!service) throw std::logic_error("no cloud services are installed");
  return *service;
}

}  // namespace

void CloudServices::Install(Set services) { Installed() = std::move(services); }
void CloudServices::Uninstall() { Installed() = {}; }
// Only the sign-in service is looked at here; each getter checks its own pointer.
bool CloudServices::IsInstalled() { return Installed().auth != nullptr; }
IAuthService& CloudServices::Auth() { return Require(Installed().auth); }
IDocumentDatabase& CloudServices::Documents() { return Require(Installed().documents); }
IRealtimeDatabase& CloudServices::Realtime() { return Require(Installed().realtime); }

void CloudServices::Update() {
  // A copy, so that a service may reinstall the set from inside its frame.
  if (const auto frame = Installed().frame) frame->Update();
}

std::string DocumentValueText(const DocumentValue& value) {
  // An unset value and an empty string both give an empty text, so the result cannot tell them
  // apart.
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace tessarel::sdk
