// The fixture of the controls' tests: binds widgets as the front end does, records their events,
// and serves a plain picture of a colour of its own for every image id.
#pragma once

#include <vector>

#include "gfx/text/text_label.h"
#include "tests/fixtures/gfx/graphics_test.h"
#include "tests/widgets/front_end_fake.h"
#include "widgets/values/control_data.h"
#include "widgets/widget_event.h"

inline constexpr Color kAccent = 0xFF1CECFE;
inline constexpr Color kDimmed = 0xFF66717B;

constexpr Color ColorOfImage(uint16_t id) {
  return 0xFF000000 | (id * 37 % 200 + 40) << 16 | (id * 91 % 200 + 40) << 8 | (id * 53 % 200 + 40);
}

class ControlTest : public GraphicsTest {
 protected:
  struct Event {
    WidgetReport code;
    Bytes value;

    bool operator==(const Event&) const = default;
  };
  using Events = std::vector<Event>;
  using Numbers = std::vector<uint64_t>;

  ControlTest();
  ~ControlTest() override;

  // A widget with light text, a user id and the recording callback.
  template <typename Widget>
  Widget* Add(const Rect& frame, const PropertyList& properties = {}, CView* parent = nullptr) {
    Widget* widget = Create<Widget>(parent ? parent : page);
    Bind(*widget, frame, properties);
    return widget;
  }
  static void Refresh(CControl& control, ValueType type, Bytes value,
                      std::unique_ptr<ControlDataRecord> data = nullptr);
  static void Enable(CControl& control);
  void Focus(const CControl& control);

  // These empty the record.
  Events TakeEvents() { return std::exchange(events, {}); }
  Numbers TakeCommits();

  // The colour that a plain picture or background gives the view.
  Color CornerOf(const CControl& control);
  bool Shows(const CControl& control, Color color);

  Events events;
  // Plays the application after each event is recorded.
  std::function<Status(const Event&)> answer;

 private:
  void Bind(CControl& control, const Rect& frame, const PropertyList& properties);

  ImageResourceProtocol pictures_;
};

constexpr Rect Frame(int x, int y, int width, int height) {
  return Rect::FromSize(x, y, width, height);
}
