#include "widgets/containers/page_container.h"

#include "tests/widgets/containers/container_test.h"
#include "widgets/containers/horizontal_list.h"
#include "widgets/containers/popup_container.h"
#include "widgets/containers/setup_page_container.h"
#include "widgets/containers/slide_panel.h"
#include "widgets/containers/transition.h"
#include "widgets/layouts/axis.h"

namespace {

constexpr Rect kFrame = Rect::FromSize(100, 100, 400, 300);

using PageContainerTest = ContainerTest;

TEST_F(PageContainerTest, EachModeMovesWrapsOrLeavesInItsOwnWay) {
  // A page holds a button, a container with two buttons, and another button.
  enum Target { Before, First, Second, After };
  const struct {
    int mode;
    Target from;
    uint16_t key;
    Target to;
  } cases[] = {
      {0, Second, efi::kScanDown, First},  {0, First, efi::kScanLeft, Second},
      {1, First, efi::kScanDown, Second},  {1, Second, efi::kScanDown, After},
      {1, First, efi::kScanUp, Before},    {1, After, efi::kScanDown, Before},
      {2, First, efi::kScanDown, First},   {2, Second, efi::kScanRight, After},
      {8, First, efi::kScanDown, First},   {3, First, efi::kScanDown, After},
      {3, Second, efi::kScanUp, Second},   {4, Second, efi::kScanUp, Before},
      {4, First, efi::kScanDown, First},   {5, First, efi::kScanDown, After},
      {5, Second, efi::kScanRight, First}, {6, Second, efi::kScanRight, Second},
      {6, First, efi::kScanRight, Second}, {7, First, efi::kScanDown, Second},
  };
  for (const auto& test : cases) {
    auto* outer = Add<CPageContainer>(Graphics().RootWindow().PageHost(), kFrame);
    CView* before = AddButtons(outer, 1)[0];
    auto* inner =
        Add<CPageContainer>(outer->GetContent(), kFrame,
                            {{PropertyId::NavigationMode, static_cast<uint8_t>(test.mode)}});
    const std::vector<CView*> pair = AddButtons(inner, 2);
    CView* const views[] = {before, pair[0], pair[1], AddButtons(outer, 1)[0]};

    Focus(views[test.from]);
    Key(test.key);
    EXPECT_EQ(Focused(), views[test.to]) << "mode " << test.mode << ", key " << test.key;
    outer->GetView()->GetParent()->RemoveChild(outer->GetView());
  }
}

TEST_F(PageContainerTest, AKeyThatNothingTookClimbsUntilACallbackConsumesIt) {
  auto* outer = Add<CPageContainer>(page, kFrame);
  auto* inner = Add<CPageContainer>(outer->GetContent(), kFrame);
  Focus(AddButtons(inner, 1)[0]);
  Key(efi::kScanEsc);
  EXPECT_EQ(Take(outer, WidgetReport::ForKey(ControlAction::Abort)).size(), 1u);

  answer = kKeyConsumed;
  Key(efi::kScanEsc);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].sender, inner);
}

TEST_F(PageContainerTest, AKeyLeftToTheCallbackIsNoEventOfItsOwn) {
  auto* container = Add<CPageContainer>(page, kFrame);
  // Among them a key that nothing gives yet, whose number is that of an event.
  for (const ControlAction key : {ControlAction::Up, ControlAction::Select, ControlAction::Abort,
                                  ControlAction::Space, ControlAction{26}}) {
    reports.clear();
    EXPECT_FALSE(container->OnKey(key));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event.Key(), key);
    EXPECT_FALSE(reports[0].event.Event()) << static_cast<uint32_t>(key);
  }
}

TEST_F(PageContainerTest, ThePopupKeepsTheFocusAndTicksTwice) {
  auto* behind = Add<CPageContainer>(page, kFrame);
  auto* popup = Add<CPopupContainer>(behind->GetContent(), kFrame, {{PropertyId::TimerPeriod, 5}});
  popup->ApplyProperties({{PropertyId::TimerPeriod, 5}});
  const std::vector<CView*> buttons = AddButtons(popup, 3);
  Focus(buttons[0]);

  EXPECT_TRUE(popup->OnKey(ControlAction::End));
  EXPECT_EQ(Focused(), buttons[2]);
  AddButtons(behind, 1);
  Type(u"\t");
  EXPECT_EQ(Focused(), buttons[0]);
  Key(efi::kScanUp);
  EXPECT_EQ(Focused(), buttons[2]);

  reports.clear();
  for (int tick = 0; tick < 10; ++tick) Graphics().timers.Tick();
  EXPECT_EQ(Take(popup, WidgetEvent::Timer).size(), 4u);
}

TEST_F(PageContainerTest, SlidesEndAtHomeHoweverTheyAreCutShort) {
  auto* container = Add<CPageContainer>(page, kFrame, {{PropertyId::Background, kWhite}});
  CView* view = container->GetView();
  container->StartSlide();
  RunFor(300);
  EXPECT_FALSE(TransitionIdle());
  EXPECT_GT(view->GetX(), kFrame.left);
  container->StartSlide();
  FinishAnimations();
  EXPECT_EQ(view->GetBounds(), kFrame);
  EXPECT_TRUE(TransitionIdle());

  container->fade = true;
  container->StartSlide();
  RunFor(300);
  EXPECT_LT(view->GetAlpha(), kOpaqueAlpha);
  container->FinishSlide();
  EXPECT_FALSE(view->GetVisible());
  EXPECT_EQ(view->GetAlpha(), kOpaqueAlpha);
  EXPECT_TRUE(MatchesFullRepaint());

  container->StartSlide();
  page->RemoveChild(view);
  EXPECT_TRUE(TransitionIdle());
}

TEST_F(PageContainerTest, TheSetupPageTurnsLeftAndRightIntoTabSwitches) {
  auto* area = Add<CZelmSetupPageContainer>(page, kFrame);
  auto* strip = Add<CHorizontalListContainer>(area->GetContent(), {0, 0, 250, 30},
                                              {{PropertyId::ActivateOnMove, true}});
  const std::vector<CView*> tabs = AddButtons(strip, 4);
  auto* form = Add<CPageContainer>(area->GetContent(), {0, 30, 400, 300},
                                   {{PropertyId::NavigationMode, NavigationMode::Regions}});
  CView* question = AddButtons(form, 1)[0];
  Focus(tabs[0]);
  Focus(question);
  EXPECT_EQ(Take(area, WidgetEvent::FocusedControl),
            std::vector<Bytes>{ToVector(BytesOf(question->GetControl()->GetUserId()))});

  Key(efi::kScanLeft);
  FinishAnimations();
  EXPECT_EQ(Take(tabs[3]->GetControl(), WidgetEvent::Commit).size(), 1u);
  EXPECT_EQ(tabs[3]->GetBounds().right, strip->GetView()->GetBounds().right);
  Key(efi::kScanRight);
  FinishAnimations();
  EXPECT_EQ(Focused(), tabs[0]);
  EXPECT_EQ(tabs[0]->GetAbsX(), kFrame.left);
}

TEST_F(PageContainerTest, ARowWithoutWrapLeavesOnlyToTheLeft) {
  auto* header = Add<CPageContainer>(page, kFrame);
  CView* before = AddButtons(header, 1)[0];
  auto* row = Add<CHorizontalListContainer>(header->GetContent(), {0, 40, 400, 70},
                                            {{PropertyId::NoWrap, true}});
  const std::vector<CView*> items = AddButtons(row, 2);
  AddButtons(header, 1);
  Focus(items[1]);
  Key(efi::kScanRight);
  EXPECT_EQ(Focused(), items[1]);
  Key(efi::kScanLeft);
  Key(efi::kScanLeft);
  EXPECT_EQ(Focused(), before);
}

TEST_F(PageContainerTest, TheSlidePanelOpensFromItsCornerAndClosesToTheLeft) {
  CView* outside = Add<CButton>(page, {0, 0, 50, 50})->GetView();
  auto* panel =
      Add<CSlidePanelContainer>(page, kFrame, {{PropertyId::Orientation, kColumnOrientation}});
  const std::vector<CView*> buttons = AddButtons(panel, 2);
  MoveTo({479, 120});
  MoveTo({480, 121});
  EXPECT_FALSE(panel->IsOpen());
  MoveTo({480, 120});
  FinishAnimations();
  EXPECT_EQ(buttons[1]->GetBounds(), Rect::FromSize(100, 130, 100, 30));
  Focus(buttons[0]);
  Key(efi::kScanDown);
  EXPECT_EQ(Focused(), buttons[1]);

  MoveTo({400, 300});
  MoveTo({600, 300});
  EXPECT_TRUE(panel->IsOpen());
  MoveTo({400, 300});
  MoveTo({90, 300});
  FinishAnimations();
  EXPECT_FALSE(panel->GetView()->GetVisible());
  EXPECT_EQ(Focused(), outside);
}

}  // namespace
