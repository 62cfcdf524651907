// One node of an expandable tree inside a vertical list: a title row with an expand icon on the
// left and an action icon on the right, followed by the indented child nodes. Enter, or a click on
// the action icon, sends the commit event; taking the focus sends TileFocus.
#pragma once

#include <cstdint>

#include "gfx/control/control.h"
#include "widgets/containers/navigation.h"
#include "widgets/layouts/tree_layout.h"

class CTextLabel;
class CVerticalListContainer;

class CTreeNodeContainer : public CControl {
 public:
  static constexpr char kTag[] = "CTreeNodeContainer";

  explicit CTreeNodeContainer(CView* parent);

  // Show or hide this node's own children, except those whose state is not normal.
  void ExpandAll() { SetExpanded(true); }
  void CollapseAll() { SetExpanded(false); }
  bool IsExpanded() const { return expanded_; }

  CVerticalListContainer* FindEnclosingList() const;
  CTreeNodeContainer* FindParentNode() const;
  // The nodes shown above and below this one, at whatever depth.
  CTreeNodeContainer* FindPreviousNode() const;
  CTreeNodeContainer* FindNextNode() const;

  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;
  // Collapses the node. A nested node stays hidden until its parent expands.
  void SetState(ControlState state) override;
  CView* GetContent() override { return children_; }

  void OnDraw(SkCanvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnMiddleButton(const PointerEvent&) override {}
  void OnMouseMove(const PointerEvent& event) override;
  void OnMouseLeave(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocus() override;
  void OnBlur() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnMessage(ViewMessage message) override;

 private:
  struct Icons {
    uint16_t collapsed = 0;
    uint16_t expanded = 0;
    uint16_t action = 0;
    uint16_t hot_action = 0;
  };

  // The first node that the keys can reach from `view` on through its siblings.
  static CTreeNodeContainer* FindReachable(CView* view, Direction direction);

  void ApplyOwnProperty(const ItemProperty& property);
  void SetExpanded(bool expanded);
  bool ShowsChildren() const { return expandable_ && expanded_; }
  CTreeNodeContainer* FindAdjacentNode(Direction direction) const;
  void MoveByPage(Direction direction);
  void ScrollIntoView();
  void EmitActivate();
  Point ToLocal(const PointerEvent& event) const;

  CView* const children_;
  CTextLabel* const title_;
  Ref<CTreeLayout> layout_;
  Icons icons_;
  bool expandable_ = false;
  bool expanded_ = false;
  bool follows_children_ = false;
  bool action_hot_ = false;
};
