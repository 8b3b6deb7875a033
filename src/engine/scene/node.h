// Nodes: the named, tagged tree that every screen and level is made of.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class Scene;

/// A rectangle in a node's own plane: the lower left corner and the size.
struct Rect {
  glm::vec2 min{0};
  glm::vec2 size{0};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

/// A node in the scene tree: a 3-D placement, a name, a tag, a layer, an active flag, children and components.
///
/// Child order is draw and hit order (later children are above). A node may also be a layout rectangle ("rect"): then
/// its position in the parent's plane follows anchors in the parent's rectangle, a pivot and an anchored position, as a
/// UI toolkit expects; world units are logical screen pixels with y up. Scale may be zero on any axis; nothing here
/// inverts a matrix where a zero scale would break it.
class Node final : public Object {
 public:
  /// Makes a root node in `scene`. Roots are owned by the scene.
  static Node& CreateRoot(Scene& scene, std::string name);
  /// Makes a node that belongs to no tree yet (inactive in the hierarchy until attached). The template builder uses
  /// this so that every creation hook of an instance runs together, when it is attached.
  static std::unique_ptr<Node> CreateDetached(Scene& scene, std::string name);
  ~Node() override;

  const TypeInfo* RuntimeType() const override;
  /// Templates may bind SetActive(bool) and Destroy() on any node.
  static void Describe(tessarel::Type<Node>& type);

  // Identity ----------------------------------------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene& scene() const { return *scene_; }

  // Activity ----------------------------------------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy ---------------------------------------------------------------------------------------------------------
  Node* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node& Child(std::size_t index) const { return *children_.at(index); }
  /// Makes a new child at the end.
  Node& AddChild(std::string name);
  /// Adopts a detached node as the last child (or at `index`). Its creation hooks run now if it becomes active.
  Node& Adopt(std::unique_ptr<Node> child, std::optional<std::size_t> index = {});
  /// Moves this node under `parent` (null: a root of the scene). With `keepWorldPlacement` its world position, rotation
  /// and scale stay as they were, as far as the new parent allows.
  void SetParent(Node* parent, bool keepWorldPlacement = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsDescendantOf(const Node& ancestor) const;
  /// The node at a path of child names ("Panel/Ok") below this one; null when there is none.
  Node* Find(std::string_view path) const;
  /// The first node of that name in this subtree, depth first, this one included.
  Node* FindDescendant(std::string_view name) const;
  /// Path from the root, for messages: "Level/Board/Piece".
  std::string Path() const;
  template <class F>
  void ForEachChild(F&& visit) const {
    for (const auto& child : children_) visit(*child);
  }

  // Placement ---------------------------------------------------------------------------------------------------------
  glm::vec3 localPosition() const;
  void SetLocalPosition(glm::vec3 position);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  /// Euler angles in degrees, each in [0, 360), applied about z, then x, then y.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 scale);

  glm::mat4 LocalMatrix() const;
  const glm::mat4& WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(glm::vec3 position);
  glm::quat WorldRotation() const;
  void SetWorldRotation(glm::quat rotation);
  /// The product of the scales down the tree (exact without rotations, approximate with them).
  glm::vec3 LossyScale() const;
  glm::vec3 LocalToWorld(glm::vec3 point) const;
  /// A world point in this node's own space. Axes whose scale is zero map to 0.
  glm::vec3 WorldToLocal(glm::vec3 point) const;
  /// Several world points carried into this node's own space at once, in place: one walk down the tree, each point
  /// coming out as WorldToLocal gives it.
  void WorldToLocal(std::span<glm::vec3> points) const;
  /// One step of that walk: points in the parent's space carried into this node's, given the parent's rectangle as
  /// the walk hands it down (none above a root or a plain node); returns this node's rectangle, for its children. A
  /// walk down the tree that carries points into every node it passes (hit testing) takes one step a node.
  Rect UndoPlacement(std::span<glm::vec3> points, const Rect& parentRect) const;

  // Layout rectangle --------------------------------------------------------------------------------------------------
  bool IsRect() const { return isRect_; }
  /// Turns this node into a layout rectangle, keeping its position.
  void MakeRect();
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 sizeDelta);
  /// Sets the size, whatever the anchors.
  void SetSize(glm::vec2 size);
  /// Stretches over the whole parent rectangle.
  void Stretch();
  /// The rectangle in this node's own plane; for a plain node, an empty one at its origin.
  Rect LocalRect() const;
  glm::vec2 Size() const { return sizeDirty_ ? MeasureSize() : size_; }

  // Components --------------------------------------------------------------------------------------------------------
  template <class T>
  T& Add() {
    auto component = std::make_unique<T>();
    return static_cast<T&>(Attach(std::move(component), TypeOf<T>()));
  }
  /// Adds a component by its description (templates); throws when the type cannot be made.
  Component& Add(const TypeInfo& type);

  template <class T>
  T* Get() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroying()) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* c = dynamic_cast<T*>(component.get()); c && !c->IsDestroying()) found.push_back(c);
    return found;
  }
  /// Depth first, this node included; inactive nodes only when asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = Get<T>()) return found;
    for (const auto& child : children_)
      if (auto* found = child->GetInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetAll<T>()) out.push_back(c);
    for (const auto& child : children_) child->GetAllInChildren<T>(out, includeInactive);
  }
  /// This node first, then its ancestors.
  template <class T>
  T* GetInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* found = n->Get<T>()) return found;
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  /// A copy of this node and its subtree, detached (adopt it to bring it to life): names, tags, layers, activity,
  /// placement, and every component with its described fields. References to nodes and components inside the subtree
  /// point at their copies; references outside it stay as they are. State a component keeps outside its described
  /// fields starts fresh, as in a new instance.
  std::unique_ptr<Node> Clone() const;

  /// Requests destruction of this node and its subtree at the end of the frame. Twice is harmless.
  void Destroy();

 private:
  friend class Scene;
  friend class Component;
  Node(Scene& scene, std::string name);

  Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
  void UpdateActivity(bool parentActive);
  /// Marks this subtree as part of the scene's tree and brings it to life when its new parent is active.
  void JoinTree(bool parentActive);
  void Activate();
  void Deactivate();
  void MarkDirty() const;
  // The size hangs on the parent's size, the anchors, the size delta and whether this is a rectangle: a change to any
  // of them marks this subtree's sizes to be measured again.
  void MarkSizeDirty() const;
  glm::vec2 MeasureSize() const;
  glm::vec2 AnchorReference() const;
  // The same, and the node's own rectangle, with its parent's rectangle already measured.
  glm::vec2 AnchorReferenceIn(const Rect& parentRect) const;
  Rect LocalRectIn(glm::vec2 parentSize) const;
  // A point in the parent's space carried into this node's, this node lying at `position` in it.
  glm::vec3 UndoStep(glm::vec3 inParent, glm::vec3 position) const;
  glm::mat4 ComposeLocal(glm::vec3 position) const;
  std::unique_ptr<Node> Release();
  void DestroyNow();
  void RemoveComponent(Component& component);

  Scene* scene_;
  Node* parent_ = nullptr;
  bool attached_ = false;  // a root of the scene or in a tree; detached nodes are never active
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  bool isRect_ = false;
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0};
  glm::vec2 sizeDelta_{100};
  // LocalMatrix, kept while localDirty_ is clear; a layout rectangle's with its parent's rectangle as it was then.
  mutable glm::mat4 local_{1};
  mutable bool localDirty_ = true;
  mutable Rect localParentRect_;
  mutable bool localUnderParent_ = false;
  mutable glm::mat4 world_{1};
  mutable bool worldDirty_ = true;
  // Kept from the last measure; a clean size always has clean sizes above it, as for the world matrix.
  mutable glm::vec2 size_{0};
  mutable bool sizeDirty_ = true;
};

template <class T>
T* Component::Get() const {
  return node_->Get<T>();
}

}  // namespace tessarel

#include "engine/scene/type_of.h"
