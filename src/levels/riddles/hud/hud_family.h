// The levels that borrow the game screen's own controls: the settings cog, the shop button, the skip and watch-ads
// buttons, the coin counter's icon and the two gift icons. A level finds a control by its tag, lays a lookalike of its
// own exactly over it, so that the player seems to pull the control itself into the level, and hides what it covers
// while it runs. Whatever it hides it shows again when it is destroyed, however the player leaves (win, skip, home).
//
// The game screen draws its header and footer over the level, so a lookalike that must lie over one of their controls
// is raised above them (RaisedPieces); the gifts instead become children of their icons. Either way the listeners of
// such pieces were given the level when its template was built, so they report to it wherever the pieces lie.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tessarel {

class Node;

namespace ui {
class Image;
}

namespace hud {

/// The game screen's control with the tag; null when there is none (a level opened without the game screen).
Node* FindControl(const Component& level, std::string_view tag);
/// Every control with the tag, in scene order.
std::vector<Node*> FindControls(const Component& level, std::string_view tag);

/// The image that shows the control's picture: the control's own when it has one, else the first under it (a
/// button's icon on its plain face); null when it shows none.
ui::Image* PictureOf(Node& control);

/// Adds a menu-button tap listener to the node that starts the transition set of `transitions` (none when empty).
void ListenForTaps(Node& node, Node* transitions);

/// Puts `copy` at the control's world position with the control's size (times its own local scale), so that it
/// covers it exactly.
void LayOver(Node& copy, const Node& control);

/// Makes the node's image fully transparent white (shown again by ShowWhite).
void HideWhite(Node& node);
void ShowWhite(Node& node);

/// The game screen draws its header and footer over the level. A lookalike that must lie over one of their controls
/// is therefore moved, keeping its place on screen, to the top of the game screen's part that holds both the level and
/// the control; there it is drawn and touched above the control, and it stays there while the level runs (its
/// references and listeners were resolved when the template was built). Remove takes away each one that still lies
/// outside the level; a level calls it from OnDestroy, so nothing of it stays on the game screen.
class RaisedPieces {
 public:
  void Raise(Node& piece, const Node& control, const Component& level);
  void Remove(const Component& level);

 private:
  std::vector<Ref<Node>> raised_;
};

/// The images of the game screen that a level switched off while it runs. Restore switches each one that still
/// exists on again; a level calls it from OnDestroy.
class HiddenImages {
 public:
  void Hide(Node& node);
  void Restore();
  bool Empty() const { return hidden_.empty(); }

 private:
  std::vector<Ref<ui::Image>> hidden_;
};

}  // namespace hud
}  // namespace tessarel
