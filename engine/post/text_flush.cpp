// Sends the text screen to the console. The console may be a slow serial line, so only what has
// changed is written, and as few cursor and colour commands as possible.
#include <algorithm>
#include <string>

#include "engine/post/text_drawing.h"
#include "engine/post/text_screen.h"
#include "platform/base/firmware.h"

namespace {

// Rewriting up to this many cells is no dearer than moving the cursor past them.
constexpr size_t kShortRun = 10;

struct CellRange {
  size_t size() const { return end - begin; }

  size_t begin;
  size_t end;
};

class ScreenWriter {
 public:
  explicit ScreenWriter(efi::SimpleTextOutput* console) : console_(console) {}

  void FlushRow(size_t row) {
    CellRange rest{row * screen_.columns, (row + 1) * screen_.columns};
    if (SameAttributes(rest) && SameCharacters(rest)) return;
    // Writing the bottom right cell would scroll the console.
    if (row == screen_.rows - 1) --rest.end;
    console_->EnableCursor(console_, false);
    cursor_.reset();
    while (rest.begin < rest.end) rest.begin = FlushRun(LeadingRun(rest));
  }

 private:
  void Write(CellRange cells) {
    const uint8_t attribute = active_.attributes[cells.begin];
    if (attribute_ != attribute) console_->SetAttribute(console_, attribute);
    attribute_ = attribute;
    if (cursor_ != cells.begin) {
      console_->SetCursorPosition(console_, cells.begin % screen_.columns,
                                  cells.begin / screen_.columns);
    }
    text_.clear();
    for (size_t cell = cells.begin; cell < cells.end; cell = NextGlyph(cell)) {
      text_ += active_.characters[cell];
    }
    console_->OutputString(console_, text_.c_str());
    cursor_ = cells.end;
    // A console may draw a wide glyph in full and yet move its cursor by one column only.
    if (text_.size() != cells.size()) cursor_.reset();
  }

  size_t NextGlyph(size_t cell) const {
    return cell + (IsWideGlyph(active_.characters[cell]) ? 2 : 1);
  }

  bool SameAttributes(CellRange cells) const {
    return std::equal(active_.attributes.begin() + cells.begin,
                      active_.attributes.begin() + cells.end,
                      shadow_.attributes.begin() + cells.begin);
  }

  bool SameCharacters(CellRange cells) const {
    return std::equal(active_.characters.begin() + cells.begin,
                      active_.characters.begin() + cells.end,
                      shadow_.characters.begin() + cells.begin);
  }

  // The cells at the start of `cells` that have one attribute.
  CellRange LeadingRun(CellRange cells) const {
    size_t end = cells.begin;
    while (end < cells.end && active_.attributes[end] == active_.attributes[cells.begin]) {
      end = NextGlyph(end);
    }
    return {cells.begin, std::min(end, cells.end)};
  }

  // From the first to the last glyph of the run that the console does not show yet.
  std::optional<CellRange> ChangedGlyphs(CellRange run) const {
    std::optional<CellRange> changed;
    for (size_t cell = run.begin; cell < run.end; cell = NextGlyph(cell)) {
      if (active_.characters[cell] == shadow_.characters[cell]) continue;
      changed = {changed ? changed->begin : cell, std::min(NextGlyph(cell), run.end)};
    }
    // The console may still show a wide glyph whose right half lies behind the change.
    if (changed && changed->end < run.end && IsWideGlyph(shadow_.characters[changed->end - 1])) {
      changed->end = std::min(NextGlyph(changed->end), run.end);
    }
    return changed;
  }

  // Writes or skips the start of the run, and returns the first cell that is still to be done.
  size_t FlushRun(CellRange run) {
    if (run.size() > kShortRun && SameAttributes(run)) {
      const auto changed = ChangedGlyphs(run);
      if (!changed) return run.end;
      if (changed->begin - run.begin > kShortRun) return changed->begin;
      if (run.end - changed->end >= kShortRun) run.end = changed->end;
    }
    Write(run);
    return run.end;
  }

  efi::SimpleTextOutput* console_;
  const TextScreenState& screen_ = TextScreen();
  const TextScreenImage& active_ = screen_.active;
  const TextScreenImage& shadow_ = screen_.shadow;
  std::optional<uint8_t> attribute_;
  std::optional<size_t> cursor_;  // The cell that the console's cursor is known to be on.
  std::u16string text_;
};

}  // namespace

void FlushScreen() {
  TextScreenState& screen = TextScreen();
  auto* console = SystemTable().console_out;
  if (!console || !screen.dirty || screen.dirty->first >= screen.rows) return;
  const size_t first = screen.dirty->first;
  const size_t last = std::min(screen.dirty->last, screen.rows - 1);

  ScreenWriter writer(console);
  for (size_t row = first; row <= last; ++row) writer.FlushRow(row);

  for (size_t cell = first * screen.columns; cell < (last + 1) * screen.columns; ++cell) {
    screen.shadow.attributes[cell] = screen.active.attributes[cell];
    screen.shadow.characters[cell] = screen.active.characters[cell];
  }
  screen.dirty.reset();
}
