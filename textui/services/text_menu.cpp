// The menu of the POST-screen protocol. The items stay the caller's, whose callbacks may change
// them while the menu runs.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/post/display_services.h"
#include "textui/objects/text_metrics.h"
#include "textui/popups/list_popup.h"

namespace {

bool IsExitKey(const MenuItem& item) {
  return item.kind == MenuItem::Kind::HiddenExitKey;
}

bool IsHidden(const MenuItem& item) {
  return item.kind == MenuItem::Kind::Hidden || IsExitKey(item);
}

bool SameEntry(const MenuItem& a, const MenuItem& b) {
  return a.token == b.token && a.kind == b.kind && a.callback == b.callback &&
         SameBytes(BytesOf(a.hot_key), BytesOf(b.hot_key));
}

class TextMenu {
 public:
  TextMenu(efi::HiiHandle package, uint16_t title, uint16_t legend, std::span<MenuItem> items);

  // Takes `selection` in the order on the screen, and returns it in the caller's.
  Status Run(uint16_t& selection);

 private:
  std::vector<ListEntry> BuildTextMenuItems();
  bool RefreshTextMenu();
  void DispatchTextMenuItem(uint16_t index);
  void ProcessKey(ActionSource& source);

  efi::HiiHandle package_;
  uint16_t title_;
  std::span<MenuItem> items_;
  std::vector<MenuItem> items_on_show_;   // The caller's items as the list was built from them.
  std::vector<uint16_t> caller_indexes_;  // For each entry of the list.
  ListPopup popup_;
  std::optional<uint16_t> chosen_;  // The caller's index of the item that closed the menu.
  bool aborted_ = false;
};

TextMenu::TextMenu(efi::HiiHandle package, uint16_t title, uint16_t legend,
                   std::span<MenuItem> items)
    : package_(package), title_(title), items_(items) {
  popup_.SetItems(LoadText(package, title), LoadText(package, legend), BuildTextMenuItems());
  popup_.SetNotifier([this](const Notice& notice) {
    if (const auto* result = std::get_if<PopupResult>(&notice)) {
      DispatchTextMenuItem(result->selection);
    }
  });
}

std::vector<ListEntry> TextMenu::BuildTextMenuItems() {
  items_on_show_.assign(items_.begin(), items_.end());
  caller_indexes_.clear();
  std::vector<ListEntry> entries;
  for (const bool hidden : {false, true}) {
    for (size_t i = 0; i < items_.size(); ++i) {
      const MenuItem& item = items_[i];
      if (IsHidden(item) != hidden) continue;
      caller_indexes_.push_back(i);
      entries.push_back({
          .text = hidden ? u"" : LoadText(package_, item.token),
          .separator = item.token == MenuItem::kSeparatorToken,
          .kind = item.kind,
          .hot_key = item.hot_key,
      });
    }
  }
  return entries;
}

// Follows the changes that a callback made. False when they leave the highlight on a hidden item
// that has nothing to run, which ends the menu.
bool TextMenu::RefreshTextMenu() {
  if (std::ranges::equal(items_, items_on_show_, SameEntry)) return true;

  const size_t current = popup_.current();
  popup_.ReplaceItems(BuildTextMenuItems());
  const ListEntry& entry = popup_.entries()[current];
  if (entry.hidden()) return items_[caller_indexes_[current]].callback != nullptr;
  popup_.SetCurrent(current);
  if (!entry.selectable()) popup_.SetCurrentAfter(current);
  return true;
}

void TextMenu::DispatchTextMenuItem(uint16_t index) {
  const uint16_t caller_index = caller_indexes_[index];
  const MenuItem& item = items_[caller_index];
  if (item.callback) item.callback(item.context, &popup_, &index);
  if (!RefreshTextMenu() || !item.callback) chosen_ = caller_index;
}

void TextMenu::ProcessKey(ActionSource& source) {
  const KeyRecord key = *source.key();
  const ControlAction action = source.MappedAction();
  popup_.ProcessAction(source);

  if (action == ControlAction::Select && !popup_.title().empty()) {
    popup_.SetTitle(LoadText(package_, title_));  // A callback may have changed the string.
  }
  const auto exits = [&](const MenuItem& item) {
    return IsExitKey(item) && MatchesHotKey(key, item.hot_key);
  };
  // A menu that names exit keys is left through those alone.
  aborted_ = std::ranges::any_of(items_, exits) ||
             (action == ControlAction::Abort && std::ranges::none_of(items_, IsExitKey));
}

Status TextMenu::Run(uint16_t& selection) {
  popup_.SetCurrent(selection);
  ActionSource source;
  while (!chosen_ && !aborted_) {
    if (DrawAndGetAction(source, [&] { popup_.Draw(); }) && source.key()) ProcessKey(source);
    selection = chosen_.value_or(caller_indexes_[popup_.current()]);
  }
  return aborted_ ? Status::Aborted : Status::Success;
}

}  // namespace

Status ShowTextMenu(efi::HiiHandle package, uint16_t title, uint16_t legend, MenuItem* items,
                    uint16_t count, uint16_t* selection) {
  if (!items || !selection) return Status::InvalidParameter;

  const std::span all(items, count);
  for (MenuItem& item : all) {
    if (item.token == MenuItem::kHiddenToken) item.kind = MenuItem::Kind::Hidden;
  }
  if (std::ranges::all_of(all, IsHidden)) return Status::Unsupported;
  return TextMenu(package ? package : kEnginePackage, title, legend, all).Run(*selection);
}
