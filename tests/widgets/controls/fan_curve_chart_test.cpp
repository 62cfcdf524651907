/*
 * Drags the points of a fan curve chart with the pointer and checks the curve, the drawing and the
 * tooltip that result. The fixture builds a chart with a saved manual curve and gives it one image
 * per point; the chart places these images, and a drag moves them. Curves hold plot pixels, not
 * degrees or percent, and y grows downwards, so a smaller y means a higher duty. Edits stay in the
 * points until they are saved or restored.
 */
#include "widgets/controls/fan_curve_chart.h"

#include "gfx/overlays/tool_tip.h"
#include "tests/widgets/controls/control_test.h"
#include "widgets/controls/fan_curve_layout.h"
#include "widgets/controls/image.h"

namespace {

constexpr Color kEdited = 0xFFFF0000;
constexpr Color kSaved = 0xFFCCCCCC;
constexpr Color kPreset = 0xFFF2B700;
constexpr uint16_t kPointImage = 9;
constexpr int kPointSize = 21;
constexpr int kOrigin = 10;
constexpr Point kChartAt{50, 50};

// 20, 30, 50, 70 and 75 degrees.
constexpr FanCurve kManual{{99, 149, 248, 347, 371}, {200, 180, 120, 60, 10}};

class FanChartTest : public ControlTest {
 protected:
  FanChartTest() {
    // This set is gone when the constructor returns, so the chart must take what it needs from the
    // pointer before then.
    const FanCurveSet curves{.standard = {{50, 100, 200, 300, 400}, {190, 170, 100, 40, 0}},
                             .manual = kManual};
    chart = Add<CFanCurveChart>(
        Frame(kChartAt.x, kChartAt.y, kFanPlotWidth + kPointSize, kFanPlotHeight + kPointSize),
        {{PropertyId::FanCurves, &curves},
         {PropertyId::OriginX, kOrigin},
         {PropertyId::OriginY, kOrigin}});
    // The order of the images in the content is the order of the points on the curve.
    for (CView*& point : points) {
      auto* image = Add<CImage>(Frame(0, 0, kPointSize, kPointSize),
                                {{PropertyId::FaceImage, kPointImage}}, chart->GetContent());
      image->SetState(ControlState::Normal);
      point = image->GetView();
    }
    chart->SetMode(FanMode::Manual);
    // The images all start at 0, 0. This moves them to the saved curve, so it must follow their
    // creation.
    chart->RestorePoints();
    Paint();
  }

  // Maps a plot position to the screen: 60, 100 becomes 50 + 10 + 60 = 120 and 50 + 10 + 100 =
  // 160. A point's image is centred on its position.
  static Point OnScreen(int x, int y) {
    return {kChartAt.x + kOrigin + x, kChartAt.y + kOrigin + y};
  }
  void DragPoint(size_t index, int x, int y) { Drag(CenterOf(points[index]), OnScreen(x, y)); }

  CFanCurveChart* chart;
  CView* points[kFanCurvePoints];
};

TEST_F(FanChartTest, ADraggedPointStopsShortOfItsNeighbourAndCanBePutBack) {
  EXPECT_FALSE(Shows(*chart, kSaved));
  PressAt(CenterOf(points[2]));
  // The neighbour on the left is at 149, and the point stops at 173, 24 pixels short of it,
  // although the pointer goes on to 60.
  MoveTo(OnScreen(60, 100));
  EXPECT_EQ(points[2]->GetX(), 173);
  EXPECT_EQ(runtime->RootWindow().ToolTip().Label().GetText(),
            u"Temperature: 35°C\nFan Power Duty: 59%");
  EXPECT_TRUE(runtime->screen.tooltip->GetVisible());
  SavePng("fan_curve_chart");
  Release();
  EXPECT_EQ(TakeEvents(), Events{{WidgetEvent::Commit}});
  EXPECT_TRUE(chart->changed);
  // The saved curve is drawn only as long as the edited one differs from it.
  EXPECT_TRUE(Shows(*chart, kEdited) && Shows(*chart, kSaved));
  EXPECT_FALSE(runtime->screen.tooltip->GetVisible());
  EXPECT_TRUE(MatchesFullRepaint());

  chart->RestorePoints();
  EXPECT_EQ(chart->GetPoints(), kManual);
  EXPECT_FALSE(chart->changed);
  EXPECT_FALSE(Shows(*chart, kSaved));

  chart->SetMode(FanMode::Standard);
  EXPECT_TRUE(Shows(*chart, kPreset));
  EXPECT_FALSE(Shows(*chart, kEdited) || Shows(*chart, ColorOfImage(kPointImage)));
}

TEST_F(FanChartTest, TheDutyNeverFallsAsTheTemperatureRises) {
  // The point stops at x 99, level with the first point, and at y 10. The later points rise to 10
  // with it, since none may have a lower duty.
  DragPoint(1, 0, -40);
  EXPECT_EQ(chart->GetPoints(), (FanCurve{{99, 99, 248, 347, 371}, {200, 10, 10, 10, 10}}));
  // The other way round, pulling a point down to 200 takes the earlier ones along, while the last
  // keeps its higher duty at 10.
  DragPoint(3, 480, 240);
  EXPECT_EQ(chart->GetPoints(), (FanCurve{{99, 99, 248, 371, 371}, {200, 200, 200, 200, 10}}));
  chart->SavePoints();
  EXPECT_EQ(chart->Curves().manual, chart->GetPoints());
}

TEST_F(FanChartTest, APointWithNoRoomStaysWhereItWas) {
  // Moving the views directly gets past the drag limits. Point 2 may go no lower than 149 + 24 =
  // 173, which is where point 3 now stands, so no drag can move it.
  points[3]->SetX(173);
  points[2]->SetX(160);
  Paint();
  for (const int x : {20, 165, 400}) {
    DragPoint(2, x, 120);
    EXPECT_EQ(points[2]->GetX(), 160);
  }
}

TEST_F(FanChartTest, CopesWithOtherNumbersOfPoints) {
  // Images beyond the first five must not get into the saved curve.
  for (int i = 0; i < 8; ++i)
    Add<CImage>(Frame(0, 0, kPointSize, kPointSize), {}, chart->GetContent());
  chart->SavePoints();
  EXPECT_EQ(chart->Curves().manual, kManual);

  // Removes the extra images and then the last two points, which leaves three. With fewer than
  // five, point 1 can pass its neighbour at 248 and no edited curve is drawn.
  while (chart->GetContent()->GetLastChild() != points[2])
    chart->GetContent()->RemoveChild(chart->GetContent()->GetLastChild());
  DragPoint(1, 300, 20);
  EXPECT_EQ(points[1]->GetX(), 300);
  EXPECT_FALSE(Shows(*chart, kEdited));
}

}  // namespace
