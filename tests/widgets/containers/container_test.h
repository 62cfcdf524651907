// Building containers and their children from property lists, and recording what they report.
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/fixtures/gfx/graphics_test.h"
#include "widgets/controls/button.h"
#include "widgets/widget_event.h"

class ContainerTest : public GraphicsTest {
 protected:
  struct Report {
    const CControl* sender;
    WidgetReport event;
    Bytes value;
  };

  // A bound widget with that frame, in the normal state, whose events go to `reports`.
  template <typename T>
  T* Add(CView* parent, const Rect& frame, PropertyList properties = {}) {
    T* widget = Create<T>(parent);
    properties.insert(properties.begin(), {{PropertyId::X, frame.left},
                                           {PropertyId::Y, frame.top},
                                           {PropertyId::Width, frame.Width()},
                                           {PropertyId::Height, frame.Height()}});
    widget->SetUserId(reinterpret_cast<UserId>(widget));
    widget->ApplyProperties(properties);
    widget->SetCallback([this, widget](UserId, WidgetReport report, ByteView value) {
      reports.push_back({widget, report, ToVector(value)});
      return answer;
    });
    widget->SetState(ControlState::Normal);
    widget->RegisterFocus();
    return widget;
  }

  std::vector<CView*> AddButtons(CControl* container, int count, int width = 100, int height = 30) {
    std::vector<CView*> views;
    for (int i = 0; i < count; ++i) {
      views.push_back(Add<CButton>(container->GetContent(), {0, 0, width, height})->GetView());
    }
    return views;
  }

  static void Focus(CView* view) { CInputManager::GetInstance().BroadcastSetFocus(view); }

  // The values of those events since the last call.
  std::vector<Bytes> Take(const CControl* sender, WidgetReport event) {
    std::vector<Bytes> values;
    for (Report& report : std::exchange(reports, {})) {
      if (report.sender == sender && report.event == event) values.push_back(report.value);
    }
    return values;
  }

  std::vector<Report> reports;
  Status answer = Status::Success;
};
