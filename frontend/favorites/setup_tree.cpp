#include "frontend/favorites/setup_tree.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/model/special_controls.h"
#include "frontend/favorites/artwork.h"
#include "frontend/forms/form_rows.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/page_template.h"
#include "frontend/items/palette.h"

namespace {

// A link to one of these has nothing under it.
constexpr uint16_t kUnlistedForms[] = {
    FormId::Hidden,       FormId::Private1,           FormId::Private2, FormId::Private3,
    FormId::Private4,     FormId::Private5,           FormId::Private6, FormId::Private7,
    FormId::ReviewedOnly, FormId::ReviewedAndExported};

enum class Node { Leaf = 0x400, Branch };

constexpr LayoutProperty kNode[] = {
    Width(445),
    On(PropertyId::AutoHeight),
    FontSize(14),
    Style(kCenteredLine),
    {PropertyId::ActionImage, FavoritesArt::Add},
    {PropertyId::HotActionImage, FavoritesArt::HotAdd},
};

constexpr LayoutGroup kLayout[] = {
    {Node::Leaf, {Style(kNode)}},
    {Node::Branch,
     {Style(kNode),
      On(PropertyId::Expandable),
      {PropertyId::CollapsedImage, FavoritesArt::Collapsed},
      {PropertyId::ExpandedImage, FavoritesArt::Expanded}}},
};

bool HasNode(const ControlRecord& control) {
  constexpr ControlType kStatements[] = {ControlType::Label, ControlType::Text,
                                         ControlType::Subtitle};
  return HasRow(control) && !std::ranges::count(kStatements, control.type) &&
         control.prompt_token != 0 && GetSpecialControlParameter(control) != kEveryElement;
}

class TreeBuilder {
 public:
  explicit TreeBuilder(ItemHandler handler) : handler_(handler) {}

  void AddFormTreeItems(PageItem& parent, const PageRecord& page) {
    path_.push_back(&page);
    for (const ControlRecord& control : page.controls) {
      if (HasNode(control)) AddNode(parent, control);
    }
    path_.pop_back();
  }

 private:
  void AddNode(PageItem& parent, const ControlRecord& control) {
    const bool is_link = control.type == ControlType::Ref;
    PageItem& node =
        AppendItem(parent, Item(WidgetType::TreeNode, is_link ? Node::Branch : Node::Leaf)
                               .As(ItemType::TreeItem)
                               .Calls(handler_));
    node.record->control = control;
    const PageRecord* destination = is_link ? GetPageRecord(control.dest_page) : nullptr;
    if (destination && Descends(*destination)) AddFormTreeItems(node, *destination);
  }

  // An entry of the list can only name a question of the main form set.
  bool Descends(const PageRecord& page) const {
    return IsSetupPage(page) && !std::ranges::count(kUnlistedForms, page.form_id) &&
           !std::ranges::count(path_, &page);
  }

  const ItemHandler handler_;
  std::vector<const PageRecord*> path_;  // Forms may link to each other in a circle.
};

}  // namespace

void BuildSetupTree(PageItem& list, const PageRecord& page, ItemHandler handler) {
  UnlinkChildItems(list);
  TreeBuilder(handler).AddFormTreeItems(list, page);
  ApplyLayoutProperties(list, kLayout);
  list.Raise(Dirty::Rebuild);
}
