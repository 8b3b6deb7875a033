/*
 * Opens and closes screens by state. SetGuiState switches the head state if asked, looks the row
 * up in ScreenTable and passes it to OpenByRow, which uses the active stack or opens a popup; a
 * failure ends in ShowPlaceholder. Finish runs the other way: it pops entries down to the finished
 * screen and calls SetGuiState for the one beneath. SetHeadGuiState is the full reset behind head
 * changes and requests for a root. The current states and the instance pointer are static, while
 * the stacks and the popup list belong to the instance.
 */
#include "app/gui/ui_manager.h"

#include <stdexcept>

#include "app/game/game_manager.h"
#include "app/screens/game/game_screen.h"
#include "core/logging/logger.h"
#include "device/screens/message_boxes.h"
#include "engine/platform/log.h"
#include "meta/main_screen.h"

namespace tessarel {

TESSAREL_REGISTER(UIManager);

namespace {

Logger& Log() { return Logging::GetLogger("UIManager"); }

/// A controller that exists and is not on its way out (a closed "unmount" screen lingers until the frame ends).
bool IsLive(const Ref<Controller<>>& controller) {
  return controller && !controller->IsDestroying() && !controller->node().IsDestroying();
}

// Null is let through, so the result of a failed open can be passed in unchecked.
void MarkUnmount(Controller<>* controller) {
  if (controller) controller->SetToUnmountOnClose = true;
}

}  // namespace

// ---- GuiContainer ----

void GuiContainer::Close() {
  if (IsAlive && IsLive(Instance)) Instance->Close();
}

void GuiContainer::CloseAndUnmount() {
  if (!IsAlive || !IsLive(Instance)) return;
  Instance->SetToUnmountOnClose = true;
  Instance->Close();
}

bool GuiContainer::Contains(const Controller<>* other) const {
  return IsAlive && other && Instance && Instance.Get() == other;
}

// ---- StackController ----

StackController::StackController(HeadGuiState state, Controller<>* root) : headGuiState(state) {
  stack_.push_back(GuiContainer{GuiState::None, root, false, true});
}

void StackController::Push(GuiState state, Controller<>* controller, bool isClosedWithNew) {
  auto found = Contains(controller);
  // A controller that is not stacked yet still takes over an entry opened for the same state, so
  // one state does not fill two entries.
  if (!found) found = Contains(state);
  if (!found) {
    stack_.push_back(GuiContainer{state, controller, isClosedWithNew, true});
    return;
  }
  std::size_t index = *found;
  if (index != stack_.size() - 1) {
    // With [root, A, B], pushing A again swaps to [root, B, A]; if B closes with newer screens it
    // is closed and erased, leaving [root, A].
    std::swap(stack_[index], stack_.back());
    if (stack_[index].IsClosedWithNew) {
      stack_[index].Close();
      stack_.erase(stack_.begin() + std::ptrdiff_t(index));
    }
  }
  GuiContainer& top = stack_.back();
  // The entry is rewritten even when it was already on top, because the match may have been by
  // state alone and hold another controller.
  top.State = state;
  top.Instance = controller;
  top.IsClosedWithNew = isClosedWithNew;
}

std::optional<GuiContainer> StackController::Pop() {
  if (stack_.size() <= 1) {
    tessarel::Log(LogSeverity::Error, "Cannot pop when only one item.");
    return std::nullopt;
  }
  GuiContainer top = stack_.back();
  stack_.pop_back();
  return top;
}

std::optional<std::size_t> StackController::Contains(const Controller<>* controller) const {
  for (std::size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].Contains(controller)) return i;
  return std::nullopt;
}

std::optional<std::size_t> StackController::Contains(GuiState state) const {
  for (std::size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].State == state) return i;
  return std::nullopt;
}

// Works down from the top and stops at the first live screen, so a dead entry under a live one
// stays until it reaches the top.
void StackController::DropDead() {
  while (stack_.size() > 1 && !IsLive(stack_.back().Instance)) stack_.pop_back();
}

// ---- UIManager ----

void UIManager::Describe(Type<UIManager>& type) {
  type.Base<Brenholt>();
  type.Field("mainScreenController", &UIManager::mainScreenController);
  type.Field("gamePlayScreenController", &UIManager::gamePlayScreenController);
}

MainScreenController* UIManager::MainScreen() const { return mainScreenController.Get(); }
GameScreenController* UIManager::GameScreen() const { return gamePlayScreenController.Get(); }

void UIManager::OnCreate() {
  Brenholt::OnCreate();
  instance_ = this;
  // The stacks below take the roots known at this point; a later Refresh changes the two
  // references but not the stacks.
  if (!mainScreenController || !gamePlayScreenController) Refresh();
  mainStack_.emplace(HeadGuiState::Main, MainScreen());
  gamePlayStack_.emplace(HeadGuiState::GamePlay, GameScreen());
  // The roots count as mounted, so that asking for them finds them instead of copying a second one.
  if (MainScreen()) Register("MainScreenController", MainScreen());
  if (GameScreen()) Register("GameScreenController", GameScreen());
}

void UIManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
  Brenholt::OnDestroy();
}

void UIManager::Refresh() {
  mainScreenController = scene().FindObjectOfType<MainScreenController>(true);
  gamePlayScreenController = scene().FindObjectOfType<GameScreenController>(true);
  if (MainScreen()) MainScreen()->node().SetActive(true);
  if (GameScreen()) GameScreen()->node().SetActive(false);
}

void UIManager::SetCurrentHeadState(HeadGuiState value) {
  if (value == currentHeadGuiState_) return;
  // Listeners run before the value is stored, so CurrentHeadState still gives them the old state
  // while the argument carries the new one.
  OnHeadGuiStateChange.Raise(value);
  currentHeadGuiState_ = value;
}

void UIManager::SetCurrentState(GuiState value) {
  if (value != currentState_) OnGuiStateChange.Raise(currentHeadGuiState_, value);
  currentState_ = value;
  Log().Info("{0}/{1}", EnumName(currentHeadGuiState_), EnumName(value));
}

StackController* UIManager::ActiveStack() {
  switch (currentHeadGuiState_) {
    case HeadGuiState::GamePlay:
      return gamePlayStack_ ? &*gamePlayStack_ : nullptr;
    case HeadGuiState::Main:
      return mainStack_ ? &*mainStack_ : nullptr;
    default:
      return nullptr;
  }
}

Controller<>* UIManager::RootOf(HeadGuiState state) const {
  if (state == HeadGuiState::GamePlay) return GameScreen();
  return MainScreen();
}

Controller<>* UIManager::SetHeadGuiState(HeadGuiState newState, bool forceSet) {
  if (newState == currentHeadGuiState_ && !forceSet) return RootOf(currentHeadGuiState_);
  // Refused before anything changes, so a wrong call leaves the screens as they were.
  if (newState != HeadGuiState::Main && newState != HeadGuiState::GamePlay)
    throw std::invalid_argument("There are only two head states.");
  // Counted before the setter below overwrites the old state; a forced re-entry of the same state
  // is not a new session.
  if (newState != currentHeadGuiState_) ++HeadGuiSessionIndex[newState];
  SetCurrentHeadState(newState);
  // Both stacks are cut down to their roots, newest screen first. The count test keeps Pop from
  // returning nothing, so its result can be dereferenced.
  for (auto* stack : {&gamePlayStack_, &mainStack_}) {
    if (!*stack) continue;
    while ((*stack)->Count() > 1) (*stack)->Pop()->CloseAndUnmount();
  }
  CloseIdlePopups();
  Controller<>* opened = RootOf(newState);
  Controller<>* closed = RootOf(newState == HeadGuiState::Main ? HeadGuiState::GamePlay : HeadGuiState::Main);
  if (closed) closed->Close();
  if (opened) {
    opened->node().SetActive(true);
    opened->Open();
  }
  if (closed) closed->node().SetSiblingIndex(0);
  if (opened) opened->node().SetSiblingIndex(1);
  SetCurrentState(GuiState::None);
  return opened;
}

void UIManager::CloseIdlePopups() {
  // The list is moved out first because closing a screen may run code that opens or finishes
  // popups, which would change the vector being walked. The newest popups close first.
  const auto popups = std::move(idlePopups_);
  idlePopups_.clear();
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (!IsLive(*it)) continue;
    MarkUnmount(it->Get());
    (*it)->Close();
  }
}

Controller<>* UIManager::SetGuiState(GuiState newState, HeadGuiState headState) {
  // The switch comes first, so the screen lands on the stack of the new head and the reset cannot
  // close it.
  if (headState != HeadGuiState::None) SetHeadGuiState(headState, false);
  if (newState == GuiState::None) return OpenRoot();

  const ScreenRow* row = ScreenTable::Find(newState);
  // The message box shows errors only in debug builds of the game; otherwise an error is a missing screen.
  if (newState == GuiState::Error && !GameManager::DEBUG_MODE_ENABLED) row = nullptr;
  Controller<>* opened = row ? OpenByRow(newState, *row) : nullptr;
  if (!opened && newState == GuiState::OstrelsJourney) {
    if (const ScreenRow* fallback = ScreenTable::Find(GuiState::LevelStart)) opened = OpenByRow(newState, *fallback);
  }
  if (!opened) return ShowPlaceholder();

  if (auto* box = dynamic_cast<MessageBoxController*>(opened)) {
    if (newState == GuiState::Error) box->SetSeverity(MessageBoxController::Severity::Error);
    if (newState == GuiState::Message) box->SetSeverity(MessageBoxController::Severity::Log);
  }
  return opened;
}

// Forces a full reset of the current head, so asking for None closes everything above the root.
// OnReturnToMap is raised last, when the map is already open.
Controller<>* UIManager::OpenRoot() {
  const HeadGuiState head = currentHeadGuiState_;
  Controller<>* root = SetHeadGuiState(head, true);
  if (head == HeadGuiState::Main) {
    if (GameScreen()) GameScreen()->InputLock(false);
    OnReturnToMap.Raise();
  }
  return root;
}

Controller<>* UIManager::OpenByRow(GuiState state, const ScreenRow& row) {
  if (state == GuiState::SpecialLevelMain || state == GuiState::SpecialLevelBlackFriday) {
    if (MainScreen()) MainScreen()->Close();
  }
  StackController* stack = ActiveStack();
  const bool stacked = row.opening == GuiOpening::Push || row.opening == GuiOpening::CloseTopPush ||
                       row.opening == GuiOpening::PushUnmount;
  // Refused before the top is touched, since the CloseTopPush line below dereferences the stack.
  // Popups go on without one.
  if (stacked && !stack) {
    Log().Error("Screen " + EnumName(state) + " asked for outside the map and level play");
    return nullptr;
  }
  // This must run before the new screen is pushed, while Peek still gives the old top. The entry
  // itself stays, so finishing the new screen can return to it.
  if (row.opening == GuiOpening::CloseTopPush) stack->Peek().Close();
  Controller<>* opened = stacked ? OpenStacked(row, state, row.closeWhenNew) : OpenPopup(row);
  if (row.opening == GuiOpening::PushUnmount || row.opening == GuiOpening::PopupUnmount) MarkUnmount(opened);
  return opened;
}

Controller<>* UIManager::OpenPopup(const ScreenRow& row) {
  Controller<>* controller = row.mount ? row.mount(*this) : nullptr;
  if (!controller) return nullptr;
  OpenIdle(*controller);
  return controller;
}

void UIManager::OpenIdle(Controller<>& controller) {
  controller.node().SetActive(true);
  controller.node().SetAsLastSibling();
  controller.Open();
  // Drops dead references and any earlier entry of this controller, so it is listed once, at the
  // end, and closes first in CloseIdlePopups.
  std::erase_if(idlePopups_, [&](const Ref<Controller<>>& popup) { return !popup || popup.Get() == &controller; });
  idlePopups_.emplace_back(&controller);
}

Controller<>* UIManager::OpenStacked(const ScreenRow& row, GuiState state, bool closeWhenNew) {
  // Opening through OpenPopup lists the screen among the idle popups as well as on the stack. When
  // mounting fails, the state and the stack stay as they were.
  Controller<>* controller = OpenPopup(row);
  if (!controller) return nullptr;
  SetCurrentState(state);
  if (StackController* stack = ActiveStack()) stack->Push(state, controller, closeWhenNew);
  return controller;
}

// Null comes back even when the placeholder opened, which is how callers tell it from the screen
// they wanted.
Controller<>* UIManager::ShowPlaceholder() {
  // The placeholder is what shows when a screen is missing; when it is missing too there is nothing left to ask for.
  const ScreenRow* row = ScreenTable::Find(GuiState::Missing);
  if (!row || showingPlaceholder_) {
    Log().Error("The placeholder screen cannot be shown");
    return nullptr;
  }
  // Stops the recursion that would follow if mounting the placeholder itself asked for a missing
  // screen.
  showingPlaceholder_ = true;
  Controller<>* placeholder = OpenPopup(*row);
  showingPlaceholder_ = false;
  if (!placeholder) Log().Error("The placeholder screen cannot be shown");
  MarkUnmount(placeholder);
  return nullptr;
}

void UIManager::Finish(Controller<>& controller) {
  UIManager* manager = Instance();
  if (!GameManager::IsReady || !manager) {
    controller.Close();
    return;
  }
  manager->FinishOnInstance(controller);
}

void UIManager::FinishOnInstance(Controller<>& controller) {
  if (!IsLive(&controller)) return;
  StackController* stack = ActiveStack();
  if (stack && stack->Contains(&controller)) {
    // With [root, A, B, C], finishing B closes C, then B, and stops; A's state is then set again.
    // For the root itself, the loop runs until only the root is left.
    while (stack->Count() > 1) {
      GuiContainer entry = *stack->Pop();
      // Read before closing, since the close may end the controller that the entry refers to.
      const bool held = entry.Contains(&controller);
      entry.CloseAndUnmount();
      if (held) break;
    }
    // A screen closed by a later "close top" may have been unmounted by that close: re-opening its entry would mount a
    // fresh copy that nobody set up.
    stack->DropDead();
    SetGuiState(stack->Peek().State);
    return;
  }
  // An unchanged size means the controller was in neither place; it is warned about and closed all
  // the same.
  const auto before = idlePopups_.size();
  std::erase_if(idlePopups_, [&](const Ref<Controller<>>& popup) { return popup.Get() == &controller; });
  if (idlePopups_.size() == before) Log().Warning("Controller is not in any stack: " + controller.node().name());
  controller.Close();
}

// Outside debug mode SetGuiState gives null here, so the placeholder appears and the message text
// is dropped.
void UIManager::ShowError(const std::string& message) {
  if (auto* box = dynamic_cast<MessageBoxController*>(SetGuiState(GuiState::Error))) box->SetText(message);
}

void UIManager::ShowMessageBox(const std::string& message) {
  if (auto* box = dynamic_cast<MessageBoxController*>(SetGuiState(GuiState::Message))) box->SetText(message);
}

}  // namespace tessarel
