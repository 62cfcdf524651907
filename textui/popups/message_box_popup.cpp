#include "textui/popups/message_box_popup.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/post/graphics.h"
#include "engine/post/text_drawing.h"
#include "platform/base/format.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kMaximumWidth = 45;
constexpr int kMinimumProgressWidth = 6;  // "100%" between the joints.
constexpr int kTextMargins = 4;
constexpr int kFooterMargins = 8;
constexpr int kRowsAroundMessage = 4;
constexpr int kButtonRows = 2;
constexpr int kLabelColumns = 10;
constexpr int kFullPercent = 100;
constexpr uint8_t kBarForeground = 0x03;
constexpr uint8_t kEscapeSelection = 1;

uint8_t AttributeOfStyle(MessageBoxStyle style) {
  switch (style) {
    case MessageBoxStyle::BlueOnGrey:
      return 0x71;
    case MessageBoxStyle::WhiteOnGreen:
      return 0x2F;
    case MessageBoxStyle::WhiteOnRed:
    case MessageBoxStyle::Critical:
      return 0x4F;
    case MessageBoxStyle::WhiteOnGrey:
    case MessageBoxStyle::WhiteOnGreyAlternate:
      return 0x7F;
    default:
      return 0x1F;
  }
}

std::vector<std::u16string> LabelsOf(MessageBoxType kind, std::vector<std::u16string> options) {
  switch (kind) {
    case MessageBoxType::NoButtons:
    case MessageBoxType::Progress:
      return {};
    case MessageBoxType::OkCancel:
      return {EngineString(StringId::Ok), EngineString(StringId::Cancel)};
    case MessageBoxType::YesNo:
      return {EngineString(StringId::Yes), EngineString(StringId::No)};
    case MessageBoxType::Options:
      return options;
    default:
      return {EngineString(StringId::Ok)};
  }
}

// The percentage that one cell stands for: that of the longest bar that divides it about evenly.
int PercentPerCell(int cells) {
  const auto divides = [&](int total) { return total % cells == 0; };
  while (!divides(kFullPercent) && !divides(kFullPercent - 1) && !divides(kFullPercent - 2))
    --cells;
  return kFullPercent / cells;
}

}  // namespace

void MessageBoxPopup::Open(MessageBoxContent content) {
  SetTitle(std::move(content.title));
  footer_ = std::move(content.footer);
  type_ = content.type;
  labels_ = LabelsOf(kind(), std::move(content.options));
  for (std::u16string& label : labels_) label = CutToColumns(label, kLabelColumns);

  const uint8_t attribute = AttributeOfStyle(content.style);
  SetColors(attribute & kForegroundMask, attribute & kBackgroundMask);
  message_.SetColors(foreground_, background_);
  const auto alignment = static_cast<TextAlignment>(static_cast<uint8_t>(type_) >> 4);
  message_.SetAlignment(alignment <= TextAlignment::Right ? alignment : TextAlignment::Center);

  LayOut(content.message);
  SetMessage(std::move(content.message));
  PrepareScreen();
}

void MessageBoxPopup::LayOut(std::u16string_view message) {
  int width = std::max(WidestLine(message), ColumnsOf(title())) + kTextMargins;
  if (ColumnsOf(footer_) > width) width = ColumnsOf(footer_) + kFooterMargins;
  if (kind() == MessageBoxType::Progress) width = std::max(width, kMinimumProgressWidth);
  while (width < kMaximumWidth && !LabelsFit(width)) ++width;
  width = std::min(width, kMaximumWidth);

  const int button_rows = kind() == MessageBoxType::NoButtons ? 0 : kButtonRows;
  const int lines = static_cast<int>(WrapLines(message, width - kBorders).size());
  SetSize(width, std::min(lines + kRowsAroundMessage + button_rows, ScreenRows() - 2));

  // A message that is too long may also use the empty row below it.
  message_.SetSize(width_ - kBorders, height_ - button_rows - kRowsAroundMessage + 1);
}

void MessageBoxPopup::PrepareScreen() {
  if (Engine().post_status == PostStatus::InSetup) {
    Erase();
    SaveScreen();
  } else if (Engine().post_status == PostStatus::Booting) {
    ClearGraphicsScreen();
    ClearTextScreen();
  }
}

int MessageBoxPopup::LabelOffset(size_t index, int width) const {
  const int position = static_cast<int>(index);
  if (kind() == MessageBoxType::Options) {
    const int slot = width / static_cast<int>(labels_.size());
    return std::max(slot * position + (slot - ColumnsOf(labels_[index])) / 2, 1);
  }
  return labels_.size() == 1 ? width / 2 : (position + 1) * (width / 3) - 2;
}

// Whether the labels keep a blank from the border and from each other.
bool MessageBoxPopup::LabelsFit(int width) const {
  int first_free = 2;
  for (size_t i = 0; i < labels_.size(); ++i) {
    if (LabelOffset(i, width) < first_free) return false;
    first_free = LabelOffset(i, width) + ColumnsOf(labels_[i]) + 1;
  }
  return first_free < width;
}

void MessageBoxPopup::SetPercent(uint64_t percent) {
  percent_ = static_cast<int>(std::min<uint64_t>(percent, kFullPercent));
}

Status MessageBoxPopup::OnDraw() {
  BasePopup::OnDraw();
  message_.SetPosition(column_ + 1, row_ + 2);
  message_.Draw();

  if (kind() != MessageBoxType::NoButtons) DrawSeparator(column_, ButtonRow() - 1, width_);
  DrawButtons();
  if (kind() == MessageBoxType::Progress) DrawProgressBar();
  if (labels_.empty()) DrawCaption(footer_, row_ + height_ - 1);
  return Status::Success;
}

void MessageBoxPopup::DrawButtons() const {
  const bool lone_button = kind() != MessageBoxType::Options && labels_.size() == 1;
  for (size_t i = 0; i < labels_.size(); ++i) {
    const bool highlighted = lone_button || i == selection_;
    DrawString(column_ + LabelOffset(i, width_), ButtonRow(), labels_[i],
               highlighted ? kWhiteOnBlack : attribute());
  }
}

void MessageBoxPopup::DrawProgressBar() const {
  const int room = width_ - kBorders;
  const int step = PercentPerCell(room);
  const int cells = percent_ == kFullPercent ? room : std::min((percent_ + step - 1) / step, room);
  DrawGlyphs(column_ + 1, ButtonRow(), kFullBlockGlyph, cells, background_ | kBarForeground);

  const std::u16string text = Format(u"%d", percent_) + u'%';
  DrawString(column_ + width_ / 2 - ColumnsOf(text) / 2, ButtonRow() - 1, text, attribute());
}

void MessageBoxPopup::MoveSelection(bool right) {
  if (kind() == MessageBoxType::Ok) return;
  const size_t count = kind() == MessageBoxType::Options ? labels_.size() : 2;
  if (right && selection_ + 1u < count) ++selection_;
  if (!right && selection_ > 0) --selection_;
}

Status MessageBoxPopup::OnProcessAction(ActionSource& source) {
  if (!source.key()) return Status::Unsupported;

  const ControlAction action = source.MappedAction();
  if (action == ControlAction::Left || action == ControlAction::Right) {
    MoveSelection(action == ControlAction::Right);
  } else if (action == ControlAction::Select && type_ != MessageBoxType::NoButtons) {
    Notify(PopupResult{selection_});
  } else if (action == ControlAction::Abort) {
    selection_ = kEscapeSelection;
    Notify(PopupResult{selection_});
    source.ClearAction();
  }
  return Status::Success;
}
