#include "frontend/iko/boot_priority.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/boot/boot_options.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/launcher/boot_pages.h"
#include "frontend/session/setup_run.h"
#include "widgets/containers/ordered_list.h"

namespace {

struct BootListState {
  // The numbers of the listed options, as the user has last dropped them.
  std::optional<std::vector<uint16_t>> edited_order;
  bool tall = false;
};

Iko RowLayoutOf(uint16_t number) {
  switch (ClassifyBootOption(number)) {
    case BootClass::Floppy:
      return Iko::FloppyRow;
    case BootClass::Optical:
      return Iko::OpticalRow;
    case BootClass::Usb:
      return Iko::UsbRow;
    default:
      return Iko::DiskRow;
  }
}

// For now, and for whenever the widget is made anew.
void Rearrange(PageItem& item, const LayoutProperty& property) {
  SetItemProperty(item, property);
  item.Widget()->ApplyProperties(item.properties);
}

}  // namespace

void BuildIkoBootList() {
  RunState<BootListState>().edited_order.reset();
  PageItem& list = IkoItem(Iko::BootList);
  UnlinkChildItems(list);
  list.record->order.clear();
  // The marker in place of a disabled option is the number of no option.
  for (const uint16_t number : ParseOptionOrder(CopyCacheEntry(VariableIndex::BootOrder))) {
    const BootOption* option = FindBootOption(number);
    if (!option || option->IsHidden()) continue;
    const auto row = Item(WidgetType::Button, RowLayoutOf(number)).As(ItemType::BootOption);
    ApplyLayoutProperties(AppendItem(list, row.Value(number)), IkoLayout());
    list.record->order.push_back(number);
  }
  list.Raise(Dirty::Rebuild);
}

void OnIkoBootListEvent(ItemRecord& list) {
  RunState<BootListState>().edited_order = list.order;
  Pages().current_record = &list;
}

void ApplyIkoBootOrder() {
  const auto edited = std::exchange(RunState<BootListState>().edited_order, std::nullopt);
  Bytes* cached = FindCacheEntry(Values().current, VariableIndex::BootOrder);
  if (!edited || !cached) return;

  // The listed options trade places among themselves; all other entries stay where they are.
  std::vector<uint16_t> order = ParseOptionOrder(*cached);
  const auto is_listed = [&](uint16_t number) { return std::ranges::count(*edited, number) != 0; };
  if (std::ranges::count_if(order, is_listed) != std::ssize(*edited)) return;
  auto next = edited->begin();
  for (uint16_t& slot : order) {
    if (is_listed(slot)) slot = *next++;
  }
  *cached = OptionOrderBytes(order);
}

void OnSwitchAllButton() {
  bool& tall = RunState<BootListState>().tall;
  tall = !tall;
  const int gained = tall ? kTuningPanelRoom : 0;

  const ControlState state = tall ? ControlState::Hidden : ControlState::Normal;
  IkoItem(Iko::TuningPanel).Widget()->SetState(state);
  IkoItem(Iko::ModeTitle).Widget()->SetState(state);
  IkoItem(Iko::BootRule).Widget()->SetState(state);
  Rearrange(IkoItem(Iko::BootPanel), Y(kTuningPanelRoom - gained));
  Rearrange(IkoItem(Iko::BootPanel), Height(kBootPanelHeight + gained));
  Rearrange(IkoItem(Iko::BootList), Height(kBootListHeight + gained));
  IkoItem(Iko::BootList).WidgetAs<COrderedListContainer>()->ScrollToStart();
  IkoItem(Iko::RightColumn).View()->Invalidate();
}
