// Makes the widget class that an item names.
#include "frontend/items/item_widgets.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/containers/flow_container.h"
#include "widgets/containers/horizontal_list.h"
#include "widgets/containers/ordered_list.h"
#include "widgets/containers/page_container.h"
#include "widgets/containers/popup_container.h"
#include "widgets/containers/setup_page_container.h"
#include "widgets/containers/slide_panel.h"
#include "widgets/containers/tile_container.h"
#include "widgets/containers/tree_node.h"
#include "widgets/containers/vertical_list.h"
#include "widgets/controls/animated_image.h"
#include "widgets/controls/busy_spinner.h"
#include "widgets/controls/button.h"
#include "widgets/controls/clock.h"
#include "widgets/controls/combo_box.h"
#include "widgets/controls/curve_graph.h"
#include "widgets/controls/date_picker.h"
#include "widgets/controls/edit_box.h"
#include "widgets/controls/fan_curve_chart.h"
#include "widgets/controls/image.h"
#include "widgets/controls/image_button.h"
#include "widgets/controls/label.h"
#include "widgets/controls/labeled_image.h"
#include "widgets/controls/list_box.h"
#include "widgets/controls/list_item.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rotary_dial.h"
#include "widgets/controls/separator.h"
#include "widgets/controls/time_picker.h"
#include "widgets/controls/toggle_switch.h"
#include "widgets/controls/value_text.h"

namespace {

template <typename Widget>
CView* Make(CView* parent) {
  return Create<Widget>(parent)->GetView();
}

struct WidgetClass {
  WidgetType type;
  CView* (*make)(CView* parent);
};

constexpr WidgetClass kWidgetClasses[] = {
    {WidgetType::Label, Make<CLabel>},
    {WidgetType::Button, Make<CButton>},
    {WidgetType::ToggleSwitch, Make<CToggleSwitch>},
    {WidgetType::ListBox, Make<CListBox>},
    {WidgetType::Image, Make<CImage>},
    {WidgetType::EditBox, Make<CEditBox>},
    {WidgetType::ComboBox, Make<CComboBox>},
    {WidgetType::RotaryDial, Make<CRotaryDial>},
    {WidgetType::DatePicker, Make<CDatePicker>},
    {WidgetType::TimePicker, Make<CTimePicker>},
    {WidgetType::ProgressBar, Make<CProgressBar>},
    {WidgetType::ListItem, Make<CListItem>},
    {WidgetType::Clock, Make<CClock>},
    {WidgetType::CurveGraph, Make<CCurveGraph>},
    {WidgetType::LabeledImage, Make<CLabeledImage>},
    {WidgetType::Separator, Make<CSeparator>},
    {WidgetType::BusySpinner, Make<CBusySpinner>},
    {WidgetType::AnimatedImage, Make<CAnimatedImage>},
    {WidgetType::ImageButton, Make<CImageButton>},
    {WidgetType::ValueText, Make<CValueText>},
    {WidgetType::FanCurveChart, Make<CFanCurveChart>},
    {WidgetType::Page, Make<CPageContainer>},
    {WidgetType::VerticalList, Make<CVerticalListContainer>},
    {WidgetType::HorizontalList, Make<CHorizontalListContainer>},
    {WidgetType::Tile, Make<CTileContainer>},
    {WidgetType::SlidePanel, Make<CSlidePanelContainer>},
    {WidgetType::Flow, Make<CFlowContainer>},
    {WidgetType::OrderedList, Make<COrderedListContainer>},
    {WidgetType::TreeNode, Make<CTreeNodeContainer>},
    {WidgetType::Popup, Make<CPopupContainer>},
    {WidgetType::SetupPage, Make<CZelmSetupPageContainer>},
};

CView* MakePlainView(PageItem& item) {
  item.detached_view = MakeRef<CView>();
  item.detached_view->SetSize(CRootWindow::GetInstance().Width(),
                              CRootWindow::GetInstance().Height());
  return item.detached_view.Get();
}

}  // namespace

CView* CreateWidgetForItem(PageItem& item, CView* parent) {
  if (item.widget_type == WidgetType::PlainView) item.view = MakePlainView(item);
  for (const WidgetClass& widget_class : kWidgetClasses) {
    if (widget_class.type == item.widget_type) item.view = widget_class.make(parent);
  }
  return item.View();
}
