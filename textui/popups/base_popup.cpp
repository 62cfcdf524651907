#include "textui/popups/base_popup.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/post/repaint_request.h"
#include "engine/post/text_drawing.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kTitleBarRows = 2;
constexpr int kOversizeMargin = 10;

}  // namespace

BasePopup::BasePopup(const ControlMethodTable& methods) : BaseControl(methods) {
  SetColors(palette_.popup_foreground, palette_.popup_background);
}

BasePopup::~BasePopup() {
  if (saved_screen_) RestoreTextScreen(std::move(saved_screen_));
  if (Engine().post_status == PostStatus::InSetup) RepaintRequest::Post();
}

void BasePopup::UseTitleBar(std::u16string legend) {
  has_title_bar_ = true;
  legend_ = std::move(legend);
}

void BasePopup::SaveScreen() {
  if (!saved_screen_) saved_screen_ = SaveTextScreen();
}

void BasePopup::Erase() {
  if (!saved_screen_) return;
  TextScreen().active = *saved_screen_;
  MarkAllRowsDirty();
}

int BasePopup::TitleBarRows() const {
  return has_title_bar_ && !title_.empty() ? kTitleBarRows : 0;
}

// The legend's lines and the border below them, as far as the screen has room.
int BasePopup::LegendRows() const {
  const int room = ScreenRows() - 1 - TitleBarRows() - height_;
  if (legend_.empty() || room < 2) return 0;
  return std::min(static_cast<int>(SplitLines(legend_).size()) + 1, room);
}

void BasePopup::Center() {
  if (width_ > ScreenColumns()) width_ = ScreenColumns() - kOversizeMargin;
  column_ = (ScreenColumns() - width_) / 2;

  const int lowest = ScreenRows() - 1 - height_ - LegendRows();
  row_ = std::max(std::min((ScreenRows() - height_) / 2, lowest), TitleBarRows());
}

Status BasePopup::OnDraw() {
  Center();
  if (has_title_bar_) {
    DrawWithTitleBar();
  } else {
    DrawWindow(column_, row_, width_, height_, attribute(), /*border=*/true, /*shadow=*/true);
    FormatPopupTitle(row_);
  }
  MarkRowsDirty(row_ - TitleBarRows(), row_ + height_ + LegendRows());
  return Status::Success;
}

void BasePopup::DrawWithTitleBar() const {
  const int title_rows = TitleBarRows();
  const int legend_rows = LegendRows();
  const int top = row_ - title_rows;
  const int total_rows = title_rows + height_ + legend_rows;

  FillTextRect(column_, top, width_, total_rows, attribute());
  if (title_rows > 0) DrawFrameBorder(column_, top, width_, title_rows + 1);
  if (legend_rows > 0) DrawFrameBorder(column_, row_ + height_ - 1, width_, legend_rows + 1);
  DrawFrameBorder(column_, top, width_, total_rows);

  if (title_rows > 0) FormatPopupTitle(row_ - 1);
  const auto lines = SplitLines(legend_);
  for (int i = 0; i < legend_rows - 1; ++i) DrawCaption(lines[i], row_ + height_ + i);
}

void BasePopup::FormatPopupTitle(int row) const {
  if (!title_left_aligned_) return DrawCaption(title_, row);
  const int lines = (static_cast<int>(title_.size()) + width_ - 1) / width_;
  DrawTextLines(column_ + 2, row, width_ - 3, std::min(lines, height_ - 2), title_, kKeepAttribute);
}

void BasePopup::DrawCaption(std::u16string_view text, int row) const {
  if (text.empty()) return;
  const int padded_room = width_ - kBorders - 2;
  std::u16string caption(text);
  if (ColumnsOf(caption) > width_ - kBorders) caption = Ellipsize(caption, padded_room);
  if (ColumnsOf(caption) <= padded_room) caption = u' ' + caption + u' ';
  DrawString(column_ + (width_ - ColumnsOf(caption)) / 2, row, caption, kKeepAttribute);
}
