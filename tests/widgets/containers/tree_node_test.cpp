#include "widgets/containers/tree_node.h"

#include "tests/widgets/containers/container_test.h"
#include "widgets/containers/vertical_list.h"
#include "widgets/values/setup_value.h"

namespace {

constexpr int kRow = 23;

class TreeTest : public ContainerTest {
 protected:
  CTreeNodeContainer* AddNode(CControl* parent, std::u16string_view title,
                              bool expandable = false) {
    auto* node = Add<CTreeNodeContainer>(parent->GetContent(), {0, 0, 300, kRow},
                                         {{PropertyId::AutoHeight, true},
                                          {PropertyId::Focusable, true},
                                          {PropertyId::FontSize, 14},
                                          {PropertyId::Expandable, expandable}});
    node->SetValueType(ValueType::String);
    node->SetValue(TextValue(title));
    return node;
  }

  CVerticalListContainer* list = Add<CVerticalListContainer>(page, {0, 0, 300, 5 * kRow});
};

TEST_F(TreeTest, KeysWalkTheShownNodesAtEveryDepth) {
  auto* first = AddNode(list, u"Advanced", true);
  auto* disabled = AddNode(first, u"Locked");
  auto* child = AddNode(first, u"Storage", true);
  auto* grandchild = AddNode(child, u"Mode");
  auto* second = AddNode(list, u"Boot");
  disabled->SetState(ControlState::Disabled);
  Focus(first->GetView());
  Paint();
  EXPECT_EQ(second->GetView()->GetAbsY(), kRow);

  for (const auto* next : {child, grandchild}) {
    Key(efi::kScanRight);
    Key(efi::kScanDown);
    EXPECT_EQ(Focused(), next->GetView());
  }
  EXPECT_EQ(grandchild->GetView()->GetAbsX(), 40);
  Key(efi::kScanDown);
  EXPECT_EQ(Focused(), second->GetView());
  EXPECT_EQ(second->GetView()->GetAbsY(), 3 * kRow);
  SavePng("tree");

  for (const auto* previous : {grandchild, child, first}) {
    Key(efi::kScanUp);
    EXPECT_EQ(Focused(), previous->GetView());
  }
  Key(efi::kScanLeft);
  EXPECT_EQ(second->GetView()->GetAbsY(), kRow);
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(TreeTest, TheIconZonesToggleAndActivate) {
  auto* node = AddNode(list, u"Advanced", true);
  Paint();
  Focus(node->GetView());
  Click({21, 10});
  EXPECT_FALSE(node->IsExpanded());
  Click({20, 10});
  EXPECT_TRUE(node->IsExpanded());
  EXPECT_TRUE(Take(node, WidgetEvent::Commit).empty());
  Click({270, 10});
  Type(u"\r");
  EXPECT_EQ(Take(node, WidgetEvent::Commit).size(), 2u);
}

TEST_F(TreeTest, PagesScrollTheListAndCollapsingReturnsToItsTop) {
  auto* root = AddNode(list, u"Advanced", true);
  std::vector<CTreeNodeContainer*> leaves;
  for (int i = 0; i < 11; ++i) leaves.push_back(AddNode(root, u"Question"));
  list->GetView()->BroadcastMessage(ViewMessage::ExpandAll);
  Focus(root->GetView());
  Paint();

  Key(efi::kScanPageDown);
  EXPECT_EQ(list->GetContent()->GetY(), -5 * kRow);
  Key(efi::kScanPageDown);
  Key(efi::kScanPageDown);
  EXPECT_EQ(Focused(), leaves.back()->GetView());
  Key(efi::kScanPageUp);
  EXPECT_EQ(list->GetContent()->GetY(), -2 * kRow);

  root->GetContent()->GetLayout()->ApplyOrder(root->GetContent());
  EXPECT_EQ(leaves[0]->GetView()->GetY(), kRow);
  list->GetView()->BroadcastMessage(ViewMessage::CollapseAll);
  Paint();
  EXPECT_EQ(root->GetView()->GetBounds(), (Rect{0, 0, 300, kRow}));
}

}  // namespace
