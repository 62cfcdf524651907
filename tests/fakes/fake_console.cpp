/*
 * Backs the keyboard and text console protocols with a queue of keys and a grid of character cells
 * that tests can fill and inspect. The keyboard protocols all read Firmware().keyboard, so a key
 * taken through one is gone for the others, and a reset through one empties the queue for all.
 * Output calls reach FakeTextOutput through the function pointers set in its constructor and
 * change the mode, cursor and cells, which TextAt, Row and Shows read back. Each Install passes on
 * the handle that the other one stored in the system table.
 */
#include "tests/fakes/fake_console.h"

#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

template <typename Protocol>
Status EFIAPI ResetKeyboard(Protocol*, bool) {
  return Firmware().keyboard.Clear();
}

Status EFIAPI ReadKeyCode(KeyCodeInputProtocol*, KeyRecord* key) {
  return Firmware().keyboard.Read(*key);
}

Status EFIAPI ReadKeyStrokeEx(efi::SimpleTextInputEx*, efi::KeyData* data) {
  KeyRecord key;
  const Status status = Firmware().keyboard.Read(key);
  *data = {{key.scan_code, key.character}, key.shift_state, key.toggle_state};
  return status;
}

// Takes the key from the shared queue through the Ex form and drops its shift and toggle state.
Status EFIAPI ReadKeyStroke(efi::SimpleTextInput*, efi::InputKey* key) {
  efi::KeyData data;
  const Status status = ReadKeyStrokeEx(nullptr, &data);
  *key = data.key;
  return status;
}

Status EFIAPI SetToggleState(efi::SimpleTextInputEx*, const uint8_t*) {
  return Status::Success;
}

// FakeEvents::Poll queues this notification when the event is checked and not yet signalled.
// Signalling the event from here is what lets that same Poll report success.
void EFIAPI SignalWhenKeyWaits(efi::Event event, void*) {
  if (!Firmware().keyboard.Empty()) BootServices().SignalEvent(event);
}

}  // namespace

void FakeKeyboard::Install(bool with_key_code_protocol) {
  efi::Event key_event = nullptr;
  // One event serves all three protocols. Its level must lie above Application, or CreateEvent
  // refuses an event that notifies.
  BootServices().CreateEvent(efi::kEventNotifyWait, efi::Tpl::Notify, SignalWhenKeyWaits, nullptr,
                             &key_event);
  input = {ResetKeyboard, ReadKeyStroke, key_event};
  input_ex = {ResetKeyboard, ReadKeyStrokeEx, key_event, SetToggleState};
  key_code = {ResetKeyboard, ReadKeyCode, key_event};

  FakeHandles& handles = Firmware().handles;
  efi::SystemTable& system = SystemTable();
  system.console_in = &input;
  system.console_in_handle = handles.Add(input_ex, system.console_out_handle);
  if (with_key_code_protocol) handles.Add(key_code, system.console_in_handle);
  handles.Add(input, system.console_in_handle);
}

void FakeKeyboard::PushKey(uint16_t scan_code, uint32_t shift_state) {
  // The valid bits are set even without modifiers, so a shift_state of 0 reads as "none held" and
  // not as "unknown".
  Push({scan_code, 0, efi::kShiftStateValid | shift_state, efi::kToggleStateValid});
}

void FakeKeyboard::PushCharacter(char16_t character, uint32_t shift_state) {
  Push({0, character, efi::kShiftStateValid | shift_state, efi::kToggleStateValid});
}

Status FakeKeyboard::Read(KeyRecord& key) {
  if (keys_.empty()) {
    // A key that arrives during Idle is returned by the next call; this one still reports NotReady
    // and leaves key untouched.
    Firmware().script.Idle();
    return Status::NotReady;
  }
  key = keys_.front();
  keys_.pop_front();
  Firmware().script.NoteActivity();
  return Status::Success;
}

Status FakeKeyboard::Clear() {
  keys_.clear();
  return Status::Success;
}

FakeTextOutput::FakeTextOutput() {
  using Protocol = efi::SimpleTextOutput;
  Reset = kMethod<Protocol, &FakeTextOutput::DoReset>;
  OutputString = kMethod<Protocol, &FakeTextOutput::Print>;
  TestString = kMethod<Protocol, &FakeTextOutput::Test>;
  QueryMode = kMethod<Protocol, &FakeTextOutput::Query>;
  SetMode = kMethod<Protocol, &FakeTextOutput::Select>;
  SetAttribute = kMethod<Protocol, &FakeTextOutput::Color>;
  ClearScreen = kMethod<Protocol, &FakeTextOutput::Clear>;
  SetCursorPosition = kMethod<Protocol, &FakeTextOutput::MoveCursor>;
  EnableCursor = kMethod<Protocol, &FakeTextOutput::ShowCursor>;
  // This points into the object itself, so a copy would go on showing the state of the first one.
  mode = &state_;
  state_.attribute = Cell().attribute;
}

void FakeTextOutput::Install() {
  // With the default sizes max_mode becomes 3 and mode 2 is selected. A test that changes sizes
  // must do so before this call for max_mode to follow.
  state_.max_mode = static_cast<int32_t>(sizes.size());
  Select(sizes.size() - 1);
  efi::SystemTable& system = SystemTable();
  system.console_out = this;
  system.console_out_handle =
      Firmware().handles.Add<efi::SimpleTextOutput>(*this, system.console_in_handle);
}

std::u16string FakeTextOutput::TextAt(size_t column, size_t row, size_t count) const {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) text += At(column + i, row).character;
  return text;
}

std::u16string FakeTextOutput::Row(size_t row) const {
  const std::u16string text = TextAt(0, row, CurrentSize().columns);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty
  // string.
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

bool FakeTextOutput::Shows(std::u16string_view text) const {
  for (size_t row = 0; row < cells_.size(); ++row) {
    // Each row is searched alone, so text that wraps onto the next row is not found.
    if (Row(row).find(text) != std::u16string::npos) return true;
  }
  return false;
}

Status FakeTextOutput::DoReset(bool) {
  // The attribute comes first because Select clears the screen with it.
  state_.attribute = Cell().attribute;
  return Select(reset_keeps_mode ? state_.mode : 0);
}

Status FakeTextOutput::Print(const char16_t* text) {
  printed += text;
  for (const char16_t character : std::u16string_view(text)) {
    if (character == u'\r') {
      // A carriage return changes just the column and a line feed just the row, so "\r\n" is
      // needed to reach the start of the next line.
      state_.cursor_column = 0;
    } else if (character == u'\n') {
      NewLine();
    } else if (character == u'\b') {
      // Moves back without erasing the cell, and stops at column 0.
      state_.cursor_column = std::max(state_.cursor_column - 1, 0);
    } else if (character < efi::kNarrowChar) {
      std::vector<Cell>& row = cells_[state_.cursor_row];
      row[state_.cursor_column++] = {character, static_cast<uint8_t>(state_.attribute)};
      // The cursor wraps as soon as a row is full: in 80 columns, writing column 79 moves it to
      // column 0 of the next row. It therefore stays inside the grid, and row is not used after
      // NewLine, which may shift the rows.
      if (state_.cursor_column < std::ssize(row)) continue;
      state_.cursor_column = 0;
      NewLine();
    }
  }
  return Status::Success;
}

Status FakeTextOutput::Query(size_t number, size_t* columns, size_t* rows) {
  // A size with zero columns marks a missing mode. It still counts towards max_mode, so callers
  // that try every number see this failure.
  if (number >= sizes.size() || sizes[number].columns == 0) return Status::Unsupported;
  *columns = sizes[number].columns;
  *rows = sizes[number].rows;
  return Status::Success;
}

Status FakeTextOutput::Select(size_t number) {
  if (number >= sizes.size() || sizes[number].columns == 0) return Status::Unsupported;
  // Set before Clear, which sizes the new grid by the current mode.
  state_.mode = static_cast<int32_t>(number);
  return Clear();
}

Status FakeTextOutput::Color(size_t attribute) {
  state_.attribute = static_cast<int32_t>(attribute);
  return Status::Success;
}

Status FakeTextOutput::Clear() {
  const Cell blank{u' ', static_cast<uint8_t>(state_.attribute)};
  cells_.assign(CurrentSize().rows, std::vector(CurrentSize().columns, blank));
  return MoveCursor(0, 0);
}

Status FakeTextOutput::MoveCursor(size_t column, size_t row) {
  // Print indexes the cells by the cursor without a check of its own, so a position outside the
  // grid must be refused here.
  if (column >= CurrentSize().columns || row >= CurrentSize().rows) return Status::Unsupported;
  state_.cursor_column = static_cast<int32_t>(column);
  state_.cursor_row = static_cast<int32_t>(row);
  return Status::Success;
}

Status FakeTextOutput::ShowCursor(bool visible) {
  state_.cursor_visible = visible;
  return Status::Success;
}

void FakeTextOutput::NewLine() {
  if (state_.cursor_row + 1 < std::ssize(cells_)) {
    ++state_.cursor_row;
    return;
  }
  // On the last row the text scrolls: the top row goes, a blank one joins at the bottom, and the
  // cursor keeps its row number.
  cells_.erase(cells_.begin());
  cells_.emplace_back(CurrentSize().columns);
}
