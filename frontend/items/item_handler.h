// What a page hears of its items.
#pragma once

#include <cstdint>

struct ItemRecord;

// Which of these reach a handler depends on the item's type; see ItemType.
struct ItemEvent {
  enum class Kind : uint8_t {
    Activate,  // Enter or a click; a new value is in the record already.
    Dismiss,   // Esc, or a release outside a list.
    Key,       // A key that nothing took; the input manager has it.
    Tick,
    FillList,  // Put the rows into the record's `options`, and the selected one into `value`.
    EditStarted,
    FocusGained,
    FocusLost,
    PointerEntered,
    PointerLeft,
  };

  bool Is(Kind other) const { return kind == other; }

  Kind kind = Kind::Activate;
  uint32_t value = 0;  // Of Activate: the row of a list, or the word that the widget reported.
};

// A function of one of three forms. Only the one that takes the event hears of FillList and the
// kinds after it; the others are called for Activate, Dismiss, Key and Tick.
class ItemHandler {
 public:
  constexpr ItemHandler() = default;
  constexpr ItemHandler(void (*function)()) : plain_(function) {}
  constexpr ItemHandler(void (*function)(ItemRecord&)) : with_record_(function) {}
  constexpr ItemHandler(void (*function)(ItemRecord&, const ItemEvent&)) : with_event_(function) {}

  constexpr explicit operator bool() const { return plain_ || with_record_ || with_event_; }

  // Does nothing without a function.
  void operator()(ItemRecord& record, const ItemEvent& event) const {
    if (with_event_) return with_event_(record, event);
    if (event.kind >= ItemEvent::Kind::FillList) return;
    if (with_record_) return with_record_(record);
    if (plain_) plain_();
  }

 private:
  void (*plain_)() = nullptr;
  void (*with_record_)(ItemRecord&) = nullptr;
  void (*with_event_)(ItemRecord&, const ItemEvent&) = nullptr;
};
