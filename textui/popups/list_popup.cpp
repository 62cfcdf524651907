#include "textui/popups/list_popup.h"

#include <algorithm>

#include "engine/post/text_drawing.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kEntryMargins = 4;
constexpr int kTitleMargins = 7;
constexpr int kLegendMargins = 4;
constexpr int kColumnsBesideTitle = 12;
constexpr int kRowsBesideList = 10;

bool HasHotKey(const HotKeyRecord& key) {
  return key.scan_code != efi::kScanNone || key.character != 0 || key.shift_state != 0;
}

}  // namespace

void ListPopup::SetOptions(std::u16string_view title, std::vector<std::u16string> options) {
  entries_.clear();
  for (std::u16string& option : options) entries_.push_back({.text = std::move(option)});
  LayoutListPopup(LoadListPopupTitle(title));
}

void ListPopup::SetItems(std::u16string_view title, std::u16string legend,
                         std::vector<ListEntry> entries) {
  menu_mode_ = true;
  entries_ = std::move(entries);
  const int legend_width = legend.empty() ? 0 : WidestLine(legend) + kLegendMargins;
  UseTitleBar(std::move(legend));
  LayoutListPopup(std::max(LoadListPopupTitle(title), legend_width));
}

void ListPopup::ReplaceItems(std::vector<ListEntry> entries) {
  entries_ = std::move(entries);
  LayoutListPopup(0);
  Erase();
}

// Returns the width that the title asks for.
int ListPopup::LoadListPopupTitle(std::u16string_view title) {
  SetTitle(CutToColumns(title, ScreenColumns() - kColumnsBesideTitle));
  return title.empty() ? 0 : ColumnsOf(this->title()) + kTitleMargins;
}

void ListPopup::LayoutListPopup(int caption_width) {
  int width = caption_width;
  for (const ListEntry& entry : entries_) {
    if (!entry.hidden()) width = std::max(width, ColumnsOf(entry.text));
  }
  height_ = std::min(static_cast<int>(VisibleCount()) + kBorders, ScreenRows() - kRowsBesideList);
  width_ = std::min(width + kEntryMargins + (HasScrollBar() ? 1 : 0), ScreenColumns() - 2);

  first_shown_ = 0;
  SetCurrent(0);
  SaveScreen();
}

size_t ListPopup::VisibleCount() const {
  return entries_.size() - std::ranges::count_if(entries_, &ListEntry::hidden);
}

int ListPopup::CurrentRow() const {
  return row_ + 1 + static_cast<int>(current_ - first_shown_);
}

std::optional<size_t> ListPopup::FindSelectable(size_t after, bool forwards) const {
  const size_t count = entries_.size();
  for (size_t distance = 1; distance <= count; ++distance) {
    const size_t index = (after + (forwards ? distance : count - distance)) % count;
    if (entries_[index].selectable()) return index;
  }
  return std::nullopt;
}

void ListPopup::SetCurrent(size_t index) {
  const bool usable = index < entries_.size() && entries_[index].selectable();
  current_ = usable ? index : FindSelectable(entries_.size() - 1, /*forwards=*/true).value_or(0);
}

void ListPopup::SetCurrentAfter(size_t index) {
  current_ = FindSelectable(index, /*forwards=*/true).value_or(current_);
}

void ListPopup::ScrollToCurrent() {
  if (!HasScrollBar()) return;
  const size_t end = first_shown_ + WindowRows();
  if (current_ == end) {
    ++first_shown_;
  } else if (current_ < first_shown_ || current_ > end) {
    first_shown_ = current_;
  }
  first_shown_ = std::min(first_shown_, VisibleCount() - WindowRows());
}

Status ListPopup::OnDraw() {
  BasePopup::OnDraw();
  ScrollToCurrent();
  if (HasScrollBar()) DrawScrollBar();
  for (size_t i = 0; i < WindowRows(); ++i) DrawEntry(first_shown_ + i);
  return Status::Success;
}

void ListPopup::DrawScrollBar() const {
  const int column = column_ + width_ - 2;
  const int track_top = row_ + 2;
  const int track_end = row_ + height_ - 2;
  const auto row_of = [&](size_t index) {
    return track_top + static_cast<int>(index * WindowRows() / VisibleCount());
  };
  // However long the list, the thumb keeps one cell of the track.
  const int thumb_top = std::min(row_of(first_shown_), track_end - 1);
  const int thumb_end = std::max(row_of(first_shown_ + WindowRows() - 1), thumb_top + 1);

  DrawGlyphs(column, track_top - 1, kArrowUpGlyph, 1, attribute());
  for (int row = track_top; row < track_end; ++row) {
    const bool on_thumb = row >= thumb_top && row < thumb_end;
    DrawGlyphs(column, row, on_thumb ? kFullBlockGlyph : kShadeGlyph, 1, attribute());
  }
  DrawGlyphs(column, track_end, kArrowDownGlyph, 1, attribute());
}

void ListPopup::DrawEntry(size_t index) const {
  const ListEntry& entry = entries_[index];
  const int row = row_ + 1 + static_cast<int>(index - first_shown_);
  const int scroll_bar = HasScrollBar() ? 1 : 0;

  if (entry.separator) {
    if (!HasScrollBar()) return DrawSeparator(column_, row, width_);
    DrawGlyphs(column_, row, kLeftJointGlyph, 1, kKeepAttribute);
    return DrawGlyphs(column_ + 1, row, kLineGlyph, width_ - kBorders - scroll_bar, kKeepAttribute);
  }

  uint8_t entry_attribute = index == current_ ? kWhiteOnBlack : attribute();
  if (!entry.selectable()) entry_attribute = background_ | kDisabledForeground;
  DrawString(column_ + 2, row, CutToColumns(entry.text, width_ - kEntryMargins - scroll_bar),
             entry_attribute);
}

Status ListPopup::OnProcessAction(ActionSource& source) {
  if (!source.key()) return Status::Unsupported;

  switch (const ControlAction action = source.MappedAction()) {
    case ControlAction::Up:
    case ControlAction::Down:
      current_ = FindSelectable(current_, action == ControlAction::Down).value_or(current_);
      break;
    case ControlAction::PageUp:
    case ControlAction::PageDown:
      if (!menu_mode_) Page(action == ControlAction::PageDown);
      break;
    case ControlAction::Select:
      if (current_ < entries_.size() && entries_[current_].selectable()) {
        Notify(PopupResult{static_cast<uint16_t>(current_)});
      }
      break;
    case ControlAction::Abort:
      Notify(PopupAbandoned{});
      break;
    default:
      ChooseByHotKey(*source.key());
      break;
  }
  return Status::Success;
}

void ListPopup::Page(bool down) {
  if (entries_.empty()) return;
  const size_t step = WindowRows() - 1;
  current_ =
      down ? std::min(current_ + step, entries_.size() - 1) : current_ - std::min(current_, step);
}

void ListPopup::ChooseByHotKey(const KeyRecord& key) {
  for (size_t distance = 0; distance < entries_.size(); ++distance) {
    const size_t index = (current_ + distance) % entries_.size();
    const ListEntry& entry = entries_[index];
    if (!entry.selectable() && entry.kind != MenuItem::Kind::Hidden) continue;
    if (!HasHotKey(entry.hot_key) || !MatchesHotKey(key, entry.hot_key)) continue;

    if (entry.selectable()) current_ = index;
    return Notify(PopupResult{static_cast<uint16_t>(index)});
  }
}
