// A scene with the physics system, frames of exactly one fixed step, and a listener that writes down what it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/physics_system_2d.h"
#include "engine/physics/scene/physics_world_root.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"

namespace tessarel {

/// Writes "Enter Piece" (the other collider's node) into a journal shared by the test.
class TriggerJournal : public Component, public TriggerListener2D {
 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Write("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override { Write("Stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Write("Exit", other); }

 private:
  void Write(const char* what, Collider2D& other) {
    if (journal) journal->push_back(node().name() + ": " + what + " " + other.node().name());
  }
};

class PhysicsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock().Reset(); }

  /// One frame of one fixed step; returns what the listeners heard in it.
  std::vector<std::string> Frame() {
    journal.clear();
    scene.Update(Clock().fixedDeltaTime);
    scene.EndFrame();
    return journal;
  }

  /// A rectangle of `size` pixels at `at` on the canvas, listening to its contacts.
  Node& Rect(std::string name, glm::vec2 at, glm::vec2 size, Node* parent = nullptr) {
    Node& node = parent ? parent->AddChild(std::move(name)) : scene.CreateRoot(std::move(name));
    node.MakeRect();
    node.SetSize(size);
    node.SetLocalPosition({at, 0});
    node.Add<TriggerJournal>().journal = &journal;
    return node;
  }

  /// A dragged piece: a kinematic body with a box.
  Node& Piece(std::string name, glm::vec2 at, glm::vec2 size = {50, 50}) {
    Node& node = Rect(std::move(name), at, size);
    node.Add<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    node.Add<BoxCollider2D>();
    return node;
  }

  /// A drop target: a trigger box with no body.
  Node& Target(std::string name, glm::vec2 at, glm::vec2 size = {100, 100}) {
    Node& node = Rect(std::move(name), at, size);
    node.Add<BoxCollider2D>().SetTrigger(true);
    return node;
  }

  PhysicsSystem2D& physics() { return scene.System<PhysicsSystem2D>(); }

  std::vector<std::string> journal;  // outlives the scene, whose teardown still reports exits
  Scene scene;
};

using Lines = std::vector<std::string>;

}  // namespace tessarel
