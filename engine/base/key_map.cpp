#include "engine/base/key_map.h"

#include "platform/base/text.h"

namespace {

struct KeyActionEntry {
  ControlAction action;
  char16_t character = 0;
  uint16_t scan_code = efi::kScanNone;
  uint32_t shift_state = 0;
};

constexpr KeyActionEntry kKeyMap[] = {
    {ControlAction::Select, u'\r'},
    {ControlAction::Next, u'\t'},
    {ControlAction::Previous, u'\t', efi::kScanNone, efi::kAnyShift},
    {ControlAction::Backspace, u'\b'},
    {ControlAction::Minus, u'-'},
    {ControlAction::Space, u' '},
    {ControlAction::Plus, u'+'},
    {ControlAction::Left, 0, efi::kScanLeft},
    {ControlAction::Right, 0, efi::kScanRight},
    {ControlAction::Up, 0, efi::kScanUp},
    {ControlAction::Down, 0, efi::kScanDown},
    {ControlAction::Abort, 0, efi::kScanEsc},
    {ControlAction::PageUp, 0, efi::kScanPageUp},
    {ControlAction::PageDown, 0, efi::kScanPageDown},
    {ControlAction::HelpUp, u'k'},
    {ControlAction::HelpDown, u'm'},
    {ControlAction::Home, 0, efi::kScanHome},
    {ControlAction::End, 0, efi::kScanEnd},
};

}  // namespace

ControlAction MapKeyToAction(KeyRecord key) {
  for (const KeyActionEntry& entry : kKeyMap) {
    if (key.character == entry.character && key.scan_code == entry.scan_code &&
        MatchShiftState(key.shift_state, entry.shift_state)) {
      return entry.action;
    }
  }
  if (IsAsciiLetter(key.character)) return ControlAction::Alpha;
  return IsAsciiDigit(key.character) ? ControlAction::Numeric : ControlAction::None;
}

ControlAction MapMouseToAction(const PointerEventRecord* event) {
  switch (event ? event->kind : PointerEventKind::None) {
    case PointerEventKind::RightClick:
      return ControlAction::Abort;
    case PointerEventKind::LeftClick:
      return ControlAction::Pointer1;
    case PointerEventKind::DoubleClick:
      return ControlAction::Select;
    case PointerEventKind::LeftDown:
      return ControlAction::Pointer2;
    case PointerEventKind::LeftUp:
      return ControlAction::Pointer3;
    default:
      return ControlAction::None;
  }
}

bool MatchShiftState(uint32_t actual, uint32_t wanted) {
  for (const uint32_t pair : {efi::kAnyShift, efi::kAnyControl, efi::kAnyAlt, efi::kAnyLogo}) {
    if ((wanted & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return ((actual ^ wanted) & ~efi::kShiftStateValid) == 0;
}
