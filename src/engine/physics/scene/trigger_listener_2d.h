// What a component implements to hear about trigger contacts of the colliders on its node.
#pragma once

namespace tessarel {

class Collider2D;

/// Trigger contacts, as the physics step finds them. Every component implementing this on a collider's node hears of
/// that collider's contacts, and so does every one on the node of the body the collider belongs to. Both sides of a
/// contact are told. Disabled components hear too: check `enabled()` where it matters.
///
/// Enter comes on the first step the two overlap; Stay on every later step they still do (once per fixed step, of
/// Clock().fixedDeltaTime); Exit on the first step they do not, and at once when either collider, its body or its node
/// is disabled, deactivated or destroyed. A handler may enable, disable and destroy components and nodes freely; the
/// collider passed stays valid for the whole call.
class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace tessarel
