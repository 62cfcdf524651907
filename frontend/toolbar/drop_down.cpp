#include "frontend/toolbar/drop_down.h"

#include <algorithm>

#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/setup_run.h"
#include "gfx/screen/root_window.h"

namespace {

constexpr int kGapUnderButton = 3;

enum class DropDown { Root = 1, List };

constexpr LayoutGroup kLayout[] = {
    {DropDown::Root, {Height(300)}},
    {DropDown::List,
     {Style(kDialogList),
      On(PropertyId::Fill),
      On(PropertyId::Border),
      {PropertyId::FillColor, kWellColor},
      {PropertyId::BorderColor, kAccentColor},
      On(PropertyId::DismissOnOutsideRelease)}},
};

struct DropDownState {
  Ref<PageItem> popup;
};

void PlaceUnder(CView& popup, const CView& button) {
  const int rightmost = CRootWindow::GetInstance().Width() - popup.GetWidth();
  popup.SetPosition(std::min(button.GetAbsX(), rightmost),
                    button.GetBounds().bottom + kGapUnderButton);
}

}  // namespace

void ShowDropDown(const PageItem& button, int width, ItemHandler handler) {
  if (!button.View()) return;
  const PageItemTemplate items[] = {
      Item(WidgetType::Page, DropDown::Root).As(ItemType::DialogRoot),
      Item(WidgetType::ListBox, DropDown::List)
          .In(DropDown::Root)
          .As(ItemType::List)
          .Calls(handler),
  };
  Ref<PageItem>& popup = RunState<DropDownState>().popup;
  DestroyItemTree(popup);
  popup = BuildItemTree(items, kLayout);
  ForEachItem(*popup, [&](PageItem& item) { SetItemProperty(item, Width(width)); });

  CreateItemWidgets(*popup);
  PlaceUnder(*popup->View(), *button.View());
  ShowPage(popup);
}
