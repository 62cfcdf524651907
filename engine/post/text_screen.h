// The text screen: an image in memory that everything is drawn into, and the flush that sends
// what has changed to the console.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

inline constexpr size_t kMaxTextColumns = 100;
inline constexpr size_t kMaxTextRows = 31;
inline constexpr size_t kTextCells = kMaxTextColumns * kMaxTextRows;

inline constexpr uint8_t kKeepAttribute = 0x00;  // Drawing with it leaves the cells' colours alone.
inline constexpr uint8_t kGreyOnBlack = 0x07;
inline constexpr uint8_t kWhiteOnBlack = 0x0F;

// Rows are packed with the current number of columns. A wide glyph covers the next cell as well.
struct TextScreenImage {
  void Fill(char16_t character, uint8_t attribute) {
    characters.fill(character);
    attributes.fill(attribute);
  }

  std::array<uint8_t, kTextCells> attributes{};
  std::array<char16_t, kTextCells> characters{};
};

struct TextScreenState {
  struct RowRange {
    size_t first;
    size_t last;
  };

  TextScreenImage active;
  TextScreenImage shadow;  // What the console shows.
  size_t columns = kMaxTextColumns;
  size_t rows = kMaxTextRows;
  std::optional<RowRange> dirty;
};

TextScreenState& TextScreen();

// Blanks the active image and forgets what the console shows.
void AllocateTextScreenImages();
// Blanks the active image.
void InitTextScreenImage();
// Sets the size, limited to what the image can hold.
void SetTextScreenSize(size_t columns, size_t rows);
// Repacks the first `rows` rows for a narrower screen.
void ResizeTextScreenImage(size_t columns, size_t rows);

// Drawing marks nothing: whoever draws marks the rows and then flushes.
void MarkRowsDirty(size_t first, size_t last);
void MarkAllRowsDirty();
void FlushScreen();
// Makes the next flush rewrite every dirty row in full.
void InvalidateShadowScreen();

// Blanks the image and the console.
void ClearTextScreen();
// Clears the console, but not the image.
void ClearConsole(uint8_t attribute = kGreyOnBlack);
void ShowCursor(bool visible);

std::unique_ptr<TextScreenImage> SaveTextScreen();
// Puts a saved image back and repaints the console. Does nothing without one.
void RestoreTextScreen(std::unique_ptr<TextScreenImage> saved);

struct TextModeSize {
  size_t columns;
  size_t rows;
};
inline constexpr TextModeSize kFallbackTextSize{80, 24};

// The size of the console's current mode. When there is none to read, the text screen falls back
// to kFallbackTextSize.
std::optional<TextModeSize> QueryConsoleSize();
// Selects the console mode of the text screen's size, or falls back to mode 0.
void SelectTextMode();
