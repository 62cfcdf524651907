// The "BBS MENU" box: the boot popup in its plainest form, at a fixed place on a cleared screen.
#include <algorithm>

#include "engine/base/hooks.h"
#include "engine/post/graphics.h"
#include "engine/post/post_keys.h"
#include "engine/post/text_drawing.h"
#include "platform/base/firmware.h"
#include "textui/boot_popup.h"
#include "textui/objects/screen.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kLeft = 17;
constexpr int kWidth = 35;
constexpr int kTitleColumn = 30;
constexpr int kTitleRow = 8;
constexpr int kNameColumn = 20;
constexpr int kNameWidth = 28;
constexpr int kMarkColumn = kLeft + kWidth - 2;
constexpr int kFirstNameRow = 10;
constexpr int kMaximumRows = 8;

class BbsMenu {
 public:
  void Draw() const;
  void MoveBootPopupHighlight(int step);
  int current() const { return current_; }

 private:
  void DrawBootPopupScrollMarks() const;

  const int count_ = static_cast<int>(BootPopup().list.size());
  const int rows_ = std::min(count_, kMaximumRows);
  int first_ = 0;
  int current_ = 0;
};

void BbsMenu::Draw() const {
  DrawString(kTitleColumn, kTitleRow, u"BBS MENU", kWhiteOnBlack);
  DrawFrameBorder(kLeft, kTitleRow - 1, kWidth, rows_ + 4);
  DrawSeparator(kLeft, kTitleRow + 1, kWidth);
  FillTextRect(kLeft + 1, kFirstNameRow, kWidth - 2, rows_, kGreyOnBlack);
  for (int row = 0; row < rows_; ++row) {
    const int item = first_ + row;
    DrawString(kNameColumn, kFirstNameRow + row, Ellipsize(BootPopup().list[item].name, kNameWidth),
               item == current_ ? kWhiteOnBlack : kGreyOnBlack);
  }
  DrawBootPopupScrollMarks();
  MarkAllRowsDirty();
  FlushScreen();
}

void BbsMenu::DrawBootPopupScrollMarks() const {
  if (first_ > 0) DrawGlyphs(kMarkColumn, kFirstNameRow, kArrowUpGlyph, 1, kGreyOnBlack);
  if (first_ + rows_ < count_) {
    DrawGlyphs(kMarkColumn, kFirstNameRow + rows_ - 1, kArrowDownGlyph, 1, kGreyOnBlack);
  }
}

void BbsMenu::MoveBootPopupHighlight(int step) {
  if (current_ + step < 0 || current_ + step >= count_) return;
  current_ += step;
  first_ = std::clamp(first_, current_ - rows_ + 1, current_);
}

// Drops the keys that were typed ahead and waits for a new one.
efi::InputKey WaitForFreshKey(efi::SimpleTextInput& input) {
  efi::InputKey key;
  for (size_t dropped = 0;
       dropped < kMaxTypedAheadKeys && !IsError(input.ReadKeyStroke(&input, &key)); ++dropped) {
  }
  do {
    WaitForConsoleKey();
  } while (IsError(input.ReadKeyStroke(&input, &key)));
  return key;
}

}  // namespace

void RunBbsMenuPopup() {
  auto* console = SystemTable().console_out;
  if (!console || !SystemTable().console_in) return;
  SelectTextMode();
  ClearGraphicsScreen();
  ClearTextScreen();

  BootPopup().selection_index = 0;
  for (BbsMenu menu;;) {
    menu.Draw();
    console->SetCursorPosition(console, kNameColumn, kFirstNameRow);
    const efi::InputKey key = WaitForFreshKey(*SystemTable().console_in);
    if (key.scan_code == efi::kScanEsc) return DispatchHook(Hooks().default_boot);
    if (key.character == u'\r') {
      BootPopup().selection_index = menu.current();
      return;
    }
    if (key.scan_code == efi::kScanUp) menu.MoveBootPopupHighlight(-1);
    if (key.scan_code == efi::kScanDown) menu.MoveBootPopupHighlight(1);
  }
}
