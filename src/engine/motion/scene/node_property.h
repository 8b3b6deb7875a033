// The node properties that animation curves drive, by the names templates give them.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarel {

class Node;

/// X and Y are a layout rectangle's anchored position, or a plain node's local position; Rotation is the local z angle
/// in degrees; Scale sets x and y together; Alpha and the colour channels are those of the node's graphic; Active is
/// on above 0.5.
enum class NodeProperty { X, Y, Z, Rotation, Scale, ScaleX, ScaleY, Alpha, Red, Green, Blue, Active };

/// Reads "x", "y", "z", "rotation", "scale", "scaleX", "scaleY", "alpha", "red", "green", "blue" or "active", ignoring
/// case.
std::optional<NodeProperty> ParseNodeProperty(std::string_view name);
std::vector<std::string> NodePropertyNames();

float GetNodeProperty(const Node& node, NodeProperty property);
void SetNodeProperty(Node& node, NodeProperty property, float value);

/// The orientation of Euler angles in degrees as nodes apply them: about z, then x, then y.
glm::quat EulerRotation(glm::vec3 degrees);

}  // namespace tessarel
