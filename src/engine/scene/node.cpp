#include "engine/scene/node.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/call.h"
#include "engine/scene/node_fill.h"
#include "engine/scene/scene.h"

namespace tessarel {

namespace {

/// The fillers of the nodes whose contents are still to be built, and the node being filled now.
struct Fills {
  std::unordered_map<const Node*, NodeFiller> pending;
  const Node* filling = nullptr;
};

Fills& PendingFills() {
  // Owned by no one: nodes may be destroyed after static destruction has begun.
  static auto* fills = new Fills;  // NOLINT(cppcoreguidelines-owning-memory): owned by no one
  return *fills;
}

void FillIfPending(const Node& node) {
  if (!PendingFills().pending.empty()) Fill(node);
}

// A point in a parent's space carried into the space of a child at `position` in it, whose rotation's inverse is
// `unrotation` and whose scale is `scale`. Each step down the tree is undone apart, so that a zero scale on one axis
// only loses that axis.
bool SameBits(const Rect& a, const Rect& b) {
  return std::bit_cast<std::array<std::uint32_t, 4>>(a) == std::bit_cast<std::array<std::uint32_t, 4>>(b);
}

glm::vec3 Undo(glm::vec3 inParent, glm::vec3 position, const glm::quat& unrotation, glm::vec3 scale) {
  const glm::vec3 unrotated = unrotation * (inParent - position);
  auto divide = [](float v, float s) { return std::abs(s) > 1e-12f ? v / s : 0.0f; };
  return glm::vec3{divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

}  // namespace

void LeaveToFill(Node& node, NodeFiller filler) {
  if (node.activeSelf()) throw std::logic_error("only an inactive node can be filled when first needed");
  if (filler) PendingFills().pending[&node] = std::move(filler);
}

bool IsFilled(const Node& node) { return !PendingFills().pending.count(&node); }

void Fill(const Node& node) {
  Fills& fills = PendingFills();
  const auto it = fills.pending.find(&node);
  if (it == fills.pending.end()) return;
  // Once, even when it fails: what it built by then stays, and the error comes out where it was asked for.
  const NodeFiller filler = std::move(it->second);
  fills.pending.erase(it);
  Node& self = const_cast<Node&>(node);
  const Node* outer = fills.filling;
  fills.filling = &node;
  try {
    filler(self);
  } catch (...) {
    fills.filling = outer;
    throw;
  }
  fills.filling = outer;
  // Left active by its filler: it comes to life now, as it would have in its tree.
  if (self.activeSelf()) {
    self.SetActive(false);
    self.SetActive(true);
  }
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() {
  if (!PendingFills().pending.empty()) PendingFills().pending.erase(this);
}

const TypeInfo* Node::RuntimeType() const { return &TypeOf<Node>(); }

void Node::Describe(tessarel::Type<Node>& type) {
  type.Operation("SetActive", &Node::SetActive);
  type.Operation("Destroy", &Node::Destroy);
}
TESSAREL_REGISTER(Node);

Node& Node::CreateRoot(Scene& scene, std::string name) { return scene.CreateRoot(std::move(name)); }

std::unique_ptr<Node> Node::CreateDetached(Scene& scene, std::string name) {
  return std::unique_ptr<Node>(new Node(scene, std::move(name)));
}

// Activity
// -------------------------------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
  // Filled while still inactive, so that its contents come to life together, as an instance adopted whole does; and
  // while it is filled, its template's `active` only marks it, as on an instance not yet in a tree.
  if (active) FillIfPending(*this);
  if (PendingFills().filling == this) {
    activeSelf_ = active;
    return;
  }
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActivity(parent_ ? parent_->activeInHierarchy_ : attached_);
}

void Node::UpdateActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_ && attached_;
  if (now == activeInHierarchy_) return;
  if (now) {
    Activate();
  } else {
    Deactivate();
  }
}

void Node::Activate() {
  activeInHierarchy_ = true;
  scene_->MarkLiveChanged();
  // Components first, then children: a parent's creation hook sees its children built but not yet created.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.IsDestroying()) continue;
    if (!c.created_) {
      c.created_ = true;
      SafeCall(c.TypeName(), [&] { c.OnCreate(); });
      if (!activeInHierarchy_) return;  // the hook deactivated its own node
    }
    if (c.enabled_ && !c.live_) {
      c.live_ = true;
      SafeCall(c.TypeName(), [&] { c.OnEnable(); });
      if (!c.started_) scene_->QueueStart(c);
      // The hook switched its own node (or an ancestor) off: the components after it wait for the next activation.
      if (!activeInHierarchy_) return;
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActivity(activeInHierarchy_);
}

void Node::Deactivate() {
  activeInHierarchy_ = false;
  scene_->MarkLiveChanged();
  for (auto& child : children_) child->UpdateActivity(false);
  for (auto& component : components_) {
    Component& c = *component;
    scene_->routines().StopOwnedBy(&c);
    if (c.live_) {
      c.live_ = false;
      SafeCall(c.TypeName(), [&] { c.OnDisable(); });
    }
  }
}

// Hierarchy
// ------------------------------------------------------------------------------------------------------------

Node& Node::AddChild(std::string name) { return Adopt(CreateDetached(*scene_, std::move(name))); }

Node& Node::Adopt(std::unique_ptr<Node> child, std::optional<std::size_t> index) {
  Node& adopted = *child;
  child->parent_ = this;
  child->attached_ = true;
  const std::size_t at = std::min(index.value_or(children_.size()), children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(at), std::move(child));
  scene_->MarkLiveChanged();
  adopted.JoinTree(activeInHierarchy_);
  return adopted;
}

void Node::JoinTree(bool parentActive) {
  // Descendants of a detached subtree are attached too.
  struct Attacher {
    static void Run(Node& n) {
      n.attached_ = true;
      for (auto& c : n.children_) Run(*c);
    }
  };
  Attacher::Run(*this);
  MarkDirty();
  MarkSizeDirty();
  UpdateActivity(parentActive);
}

std::unique_ptr<Node> Node::Release() {
  if (!parent_) return scene_->ReleaseRoot(*this);
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      auto owned = std::move(*it);
      siblings.erase(it);
      scene_->MarkLiveChanged();
      parent_ = nullptr;
      MarkSizeDirty();
      return owned;
    }
  }
  throw std::logic_error("node not found under its parent");
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
  if (parent == parent_ && attached_) return;
  if (parent && (parent == this || parent->IsDescendantOf(*this)))
    throw std::invalid_argument("a node cannot become a child of itself or of its own descendant");
  const glm::mat4 world = WorldMatrix();
  const bool wasActive = activeInHierarchy_;
  std::unique_ptr<Node> self = attached_ ? Release() : nullptr;
  if (!self) throw std::logic_error("only attached nodes can be moved; use Adopt for a detached one");
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
    scene_->MarkLiveChanged();
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  MarkSizeDirty();
  if (keepWorldPlacement) {
    // Express the old world matrix in the new parent's space. A parent with a zero scale has no inverse: keep the
    // position.
    const glm::mat4 parentWorld = parent ? parent->WorldMatrix() : glm::mat4(1);
    if (std::abs(glm::determinant(parentWorld)) > 1e-12f) {
      glm::vec3 scale, translation, skew;
      glm::vec4 perspective;
      glm::quat rotation;
      if (glm::decompose(glm::inverse(parentWorld) * world, scale, rotation, translation, skew, perspective)) {
        localRotation_ = rotation;
        localScale_ = scale;
        localDirty_ = true;
        MarkDirty();
        SetLocalPosition(translation);
      } else {
        // A placement squashed flat somewhere above (a zero z scale) has no decomposition: keep the position.
        SetWorldPosition(glm::vec3(world[3]));
      }
    } else {
      SetWorldPosition(glm::vec3(world[3]));
    }
  }
  MarkDirty();
  const bool parentActive = parent ? parent->activeInHierarchy_ : true;
  if (wasActive != (parentActive && activeSelf_)) UpdateActivity(parentActive);
}

int Node::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  if (from >= int(siblings.size())) return;
  const int to = std::clamp(index, 0, int(siblings.size()) - 1);
  auto owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
  scene_->MarkLiveChanged();
}

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const auto part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Node* next = nullptr;
    if (part == "..") {
      next = at->parent_;
    } else {
      FillIfPending(*at);
      for (const auto& child : at->children_)
        if (child->name_ == part && !child->IsDestroying()) {
          next = child.get();
          break;
        }
    }
    at = next;
  }
  return const_cast<Node*>(at);
}

Node* Node::FindDescendant(std::string_view name) const {
  if (name_ == name) return const_cast<Node*>(this);
  FillIfPending(*this);
  for (const auto& child : children_)
    if (auto* found = child->FindDescendant(name)) return found;
  return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Placement
// ------------------------------------------------------------------------------------------------------------

glm::vec2 Node::AnchorReference() const { return parent_ ? AnchorReferenceIn(parent_->LocalRect()) : glm::vec2(0); }

glm::vec2 Node::AnchorReferenceIn(const Rect& parentRect) const {
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min + parentRect.size * anchor;
}

glm::vec3 Node::localPosition() const {
  if (!isRect_) return localPosition_;
  return glm::vec3(AnchorReference() + anchoredPosition_, localPosition_.z);
}

void Node::SetLocalPosition(glm::vec3 position) {
  if (isRect_) anchoredPosition_ = glm::vec2(position) - AnchorReference();
  localPosition_ = position;
  localDirty_ = true;
  MarkDirty();
}

void Node::SetLocalRotation(glm::quat rotation) {
  localRotation_ = rotation;
  localDirty_ = true;
  MarkDirty();
}

glm::vec3 Node::localEulerAngles() const {
  // Rotation = y * x * z. Recover the angles in that order.
  const glm::mat3 m = glm::mat3_cast(localRotation_);
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

void Node::SetLocalEulerAngles(glm::vec3 degrees) {
  const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  SetLocalRotation(qy * qx * qz);
}

void Node::SetLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  localDirty_ = true;
  MarkDirty();
}

glm::mat4 Node::LocalMatrix() const {
  // Kept until the placement changes: the world matrices and the physics worlds' placements ask for it of every
  // ancestor each frame, and most of those stay still. A layout rectangle's position hangs on its parent's rectangle
  // too (localPosition), so its matrix is also worked out again when that rectangle differs in any bit.
  if (isRect_) {
    const Rect parentRect = parent_ ? parent_->LocalRect() : Rect{};
    const bool under = parent_ != nullptr;
    if (localDirty_ || under != localUnderParent_ || !SameBits(parentRect, localParentRect_)) {
      const glm::vec2 reference = under ? AnchorReferenceIn(parentRect) : glm::vec2(0);
      local_ = ComposeLocal(glm::vec3(reference + anchoredPosition_, localPosition_.z));
      localParentRect_ = parentRect;
      localUnderParent_ = under;
      localDirty_ = false;
    }
    return local_;
  }
  if (localDirty_) {
    local_ = ComposeLocal(localPosition_);
    localDirty_ = false;
  }
  return local_;
}

glm::mat4 Node::ComposeLocal(glm::vec3 position) const {
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const glm::mat4& Node::WorldMatrix() const {
  if (worldDirty_) {
    world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
  }
  return world_;
}

void Node::MarkDirty() const {
  // A clean node always has clean ancestors, so below a dirty node everything is dirty already.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (const auto& child : children_) child->MarkDirty();
}

glm::vec3 Node::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void Node::SetWorldPosition(glm::vec3 position) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal(position) : position);
}

glm::quat Node::WorldRotation() const { return parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_; }

void Node::SetWorldRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation);
}

glm::vec3 Node::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::vec3 Node::LocalToWorld(glm::vec3 point) const { return glm::vec3(WorldMatrix() * glm::vec4(point, 1)); }

glm::vec3 Node::WorldToLocal(glm::vec3 point) const {
  WorldToLocal(std::span<glm::vec3>(&point, 1));
  return point;
}

void Node::WorldToLocal(std::span<glm::vec3> points) const {
  // From the root down, handing each node's rectangle to its child, which would otherwise measure it again from the
  // root (a layout node's position hangs on its parent's rectangle): linear in the depth, with the same arithmetic.
  constexpr int kDeepest = 64;
  std::array<const Node*, kDeepest> chain;
  int depth = 0;
  for (const Node* at = this; at; at = at->parent_) {
    if (depth == kDeepest) {
      parent_->WorldToLocal(points);
      for (glm::vec3& point : points) point = UndoStep(point, localPosition());
      return;
    }
    chain[depth++] = at;
  }
  Rect parentRect;
  for (int i = depth - 1; i >= 0; --i) parentRect = chain[i]->UndoPlacement(points, parentRect);
}

Rect Node::UndoPlacement(std::span<glm::vec3> points, const Rect& parentRect) const {
  glm::vec3 position = localPosition_;
  if (isRect_) {
    const glm::vec2 reference = parent_ ? AnchorReferenceIn(parentRect) : glm::vec2(0);
    position = glm::vec3(reference + anchoredPosition_, position.z);
  }
  const glm::quat unrotation = glm::inverse(localRotation_);
  for (glm::vec3& point : points) point = Undo(point, position, unrotation, localScale_);
  return LocalRectIn(parentRect.size);
}

glm::vec3 Node::UndoStep(glm::vec3 inParent, glm::vec3 position) const {
  return Undo(inParent, position, glm::inverse(localRotation_), localScale_);
}

// Layout rectangle
// -----------------------------------------------------------------------------------------------------

void Node::MakeRect() {
  if (isRect_) return;
  const glm::vec3 position = localPosition_;
  isRect_ = true;
  MarkSizeDirty();
  SetLocalPosition(position);
}

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  localDirty_ = true;
  MarkDirty();
  MarkSizeDirty();
}

void Node::SetPivot(glm::vec2 pivot) {
  // The anchored position stays, so the rectangle moves around it.
  pivot_ = pivot;
  localDirty_ = true;
  MarkDirty();
}

void Node::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  localDirty_ = true;
  MarkDirty();
}

void Node::SetSizeDelta(glm::vec2 sizeDelta) {
  sizeDelta_ = sizeDelta;
  MarkDirty();
  MarkSizeDirty();
}

void Node::SetSize(glm::vec2 size) {
  const glm::vec2 parentSize = parent_ ? parent_->Size() : glm::vec2(0);
  SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void Node::Stretch() {
  SetAnchors(glm::vec2(0), glm::vec2(1));
  SetSizeDelta(glm::vec2(0));
  SetAnchoredPosition(glm::vec2(0));
}

Rect Node::LocalRect() const {
  if (!isRect_) return {};
  const glm::vec2 size = Size();
  return {-pivot_ * size, size};
}

glm::vec2 Node::MeasureSize() const {
  size_ = isRect_ ? LocalRectIn(parent_ ? parent_->Size() : glm::vec2(0)).size : glm::vec2(0);
  sizeDirty_ = false;
  return size_;
}

void Node::MarkSizeDirty() const {
  // Below a dirty size every size is dirty already.
  if (sizeDirty_) return;
  sizeDirty_ = true;
  for (const auto& child : children_) child->MarkSizeDirty();
}

Rect Node::LocalRectIn(glm::vec2 parentSize) const {
  if (!isRect_) return {};
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, size};
}

// Components
// -----------------------------------------------------------------------------------------------------------

Component& Node::Add(const TypeInfo& type) {
  if (!type.create) throw std::invalid_argument("'" + type.name + "' cannot be added to a node");
  return Attach(type.create(), type);
}

Component& Node::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& added = *component;
  added.node_ = this;
  added.type_ = &type;
  components_.push_back(std::move(component));
  scene_->MarkLiveChanged();
  if (activeInHierarchy_) {
    added.created_ = true;
    SafeCall(type.name, [&] { added.OnCreate(); });
    if (activeInHierarchy_ && added.enabled_ && !added.IsDestroying()) {
      added.live_ = true;
      SafeCall(type.name, [&] { added.OnEnable(); });
      scene_->QueueStart(added);
    }
  }
  return added;
}

namespace {

/// Pairs every object of an original subtree with its copy, first building the copies, then copying the fields once
/// every copy exists to be referred to.
struct Cloner {
  std::unordered_map<Object*, Object*> copies;
  std::vector<std::pair<const Component*, Component*>> components;

  std::unique_ptr<Node> CopyNode(const Node& from) {
    FillIfPending(from);
    auto to = Node::CreateDetached(from.scene(), from.name());
    copies[const_cast<Node*>(&from)] = to.get();
    CopyPlacement(from, *to);
    for (const auto& component : from.components()) {
      const TypeInfo* type = component->RuntimeType();
      if (!type || !type->create || component->IsDestroying()) continue;
      Component& copy = to->Add(*type);
      copy.SetEnabled(component->enabled());
      copies[component.get()] = &copy;
      components.emplace_back(component.get(), &copy);
    }
    from.ForEachChild([&](const Node& child) {
      if (!child.IsDestroying()) to->Adopt(CopyNode(child));
    });
    return to;
  }

  static void CopyPlacement(const Node& from, Node& to) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    to.SetActive(from.activeSelf());
    if (from.IsRect()) {
      to.MakeRect();
      to.SetAnchors(from.anchorMin(), from.anchorMax());
      to.SetPivot(from.pivot());
      to.SetSizeDelta(from.sizeDelta());
      to.SetAnchoredPosition(from.anchoredPosition());
      // The copy has no parent yet: only depth is taken from the original's position.
      const glm::vec3 here = to.localPosition();
      to.SetLocalPosition({here.x, here.y, from.localPosition().z});
    } else {
      to.SetLocalPosition(from.localPosition());
    }
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
  }

  void CopyFields() {
    const CloneMap map = [this](Object* original) {
      const auto it = copies.find(original);
      return it == copies.end() ? original : it->second;
    };
    for (const auto& [from, to] : components)
      for (const TypeInfo* t = from->RuntimeType(); t; t = t->base)
        for (const auto& field : t->fields)
          if (field.copy) field.copy(*from, *to, map);
  }
};

}  // namespace

std::unique_ptr<Node> Node::Clone() const {
  Cloner cloner;
  auto copy = cloner.CopyNode(*this);
  cloner.CopyFields();
  return copy;
}

void Node::Destroy() {
  if (IsDestroying()) return;
  MarkDestroying();
  scene_->QueueDestroy(*this);
}

void Node::DestroyNow() {
  if (activeInHierarchy_) Deactivate();
  for (auto& child : children_) child->DestroyNow();
  for (auto& component : components_) {
    if (component->created_) SafeCall(component->TypeName(), [&] { component->OnDestroy(); });
  }
}

void Node::RemoveComponent(Component& component) {
  scene_->routines().StopOwnedBy(&component);
  if (component.live_) {
    component.live_ = false;
    SafeCall(component.TypeName(), [&] { component.OnDisable(); });
  }
  if (component.created_) SafeCall(component.TypeName(), [&] { component.OnDestroy(); });
  std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  scene_->MarkLiveChanged();
}

}  // namespace tessarel
