#include "board/keyboard/key_layout.h"

#include <utility>

namespace {

constexpr int kMargin = 6;
constexpr int kGap = 4;
// Widths are in sixtieths of a row; a letter takes four.
constexpr int kRowUnits = 60;
constexpr int kLetterUnits = 4;

// Fills the keyboard from its top left corner, starting a new row whenever one is full.
class RowFiller {
 public:
  explicit RowFiller(int rows) : rows_(rows) {}

  void Characters(std::u16string_view plain, std::u16string_view shifted,
                  int units = kLetterUnits) {
    for (size_t i = 0; i < plain.size(); ++i)
      Add({.plain = plain[i], .shifted = shifted[i]}, units);
  }
  void Named(std::u16string_view name, char16_t character, int units) {
    Add({.plain = character, .shifted = character, .name = name}, units);
  }
  void Special(std::u16string_view name, KeyAction action, int units) {
    Add({.action = action, .name = name}, units);
  }
  std::vector<KeyCap> Take() { return std::move(keys_); }

 private:
  static int Edge(int index, int count, int extent) {
    return kMargin + index * (extent - 2 * kMargin + kGap) / count;
  }

  void Add(KeyCap key, int units) {
    const int row = used_units_ / kRowUnits;
    const int column = used_units_ % kRowUnits;
    key.x = Edge(column, kRowUnits, kKeyboardWidth);
    key.y = Edge(row, rows_, kKeyboardHeight);
    key.width = Edge(column + units, kRowUnits, kKeyboardWidth) - kGap - key.x;
    key.height = Edge(row + 1, rows_, kKeyboardHeight) - kGap - key.y;
    keys_.push_back(key);
    used_units_ += units;
  }

  int rows_;
  int used_units_ = 0;
  std::vector<KeyCap> keys_;
};

}  // namespace

std::vector<KeyCap> TextKeys() {
  RowFiller rows(5);
  rows.Characters(u"`1234567890-=", u"~!@#$%^&*()_+");
  rows.Named(u"Back", u'\b', 8);

  rows.Named(u"Tab", u'\t', 6);
  rows.Characters(u"qwertyuiop[]", u"QWERTYUIOP{}");
  rows.Characters(u"\\", u"|", 6);

  rows.Special(u"Caps", KeyAction::CapsLock, 7);
  rows.Characters(u"asdfghjkl;'", u"ASDFGHJKL:\"");
  rows.Named(u"Enter", u'\r', 9);

  rows.Special(u"Shift", KeyAction::Shift, 9);
  rows.Characters(u"zxcvbnm,./", u"ZXCVBNM<>?");
  rows.Special(u"Shift", KeyAction::Shift, 11);

  rows.Special(u"Esc", KeyAction::Escape, 9);
  rows.Characters(u" ", u" ", 51);
  return rows.Take();
}

std::vector<KeyCap> NumericKeys() {
  constexpr int kQuarter = kRowUnits / 4;
  RowFiller rows(4);
  rows.Characters(u"789", u"789", kQuarter);
  rows.Named(u"Backspace", u'\b', kQuarter);
  rows.Characters(u"456+123-", u"456+123-", kQuarter);
  rows.Special(u"Esc", KeyAction::Escape, kQuarter);
  rows.Characters(u"0", u"0", kQuarter);
  rows.Named(u"Tab", u'\t', kQuarter);
  rows.Named(u"Enter", u'\r', kQuarter);
  return rows.Take();
}
