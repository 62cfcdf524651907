/*
 * Builds the FAQ card once as an item tree, then creates and destroys only its widgets as events
 * of the FAQ button come in. BuildFaqPanel must run before the first such event, because the
 * handler uses the stored panel without a check.
 */
#include "frontend/forms/faq_panel.h"

#include "frontend/forms/artwork.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/session/setup_run.h"

namespace {

enum class Faq { Root = 1, Background, Picture, Text };

constexpr PageItemTemplate kFaqItems[] = {
    Item(WidgetType::Popup, Faq::Root).As(ItemType::DialogRoot),
    Item(WidgetType::Image, Faq::Background).In(Faq::Root),
    Item(WidgetType::Image, Faq::Picture).In(Faq::Root),
    Item(WidgetType::Label, Faq::Text).In(Faq::Root).Text(StringId::FaqText),
};

constexpr Color kCardColor = 0xFFB9CBD6;
constexpr Color kHalfWhite = 0x80FFFFFF;

// Inside the 300 wide card the picture spans 10 to 91 and the text 101 to 291, which leaves a gap
// of 10 between them.
constexpr LayoutGroup kFaqLayout[] = {
    {Faq::Root, {Bounds(700, 609, 300, 100), Background(kCardColor)}},
    {Faq::Background, {Extent(300, 100), Background(kHalfWhite)}},
    {Faq::Picture, {Bounds(10, 10, 81, 81), FacePicture(AdvancedArt::Faq)}},
    {Faq::Text,
     {Position(101, 10), Width(190), FontSize(12), TextColor(kBlack), On(PropertyId::AutoHeight)}},
};

struct FaqState {
  Ref<PageItem> panel;
};

}  // namespace

void BuildFaqPanel() {
  RunState<FaqState>().panel = BuildItemTree(kFaqItems, kFaqLayout);
}

// The panel lies over the page without becoming the shown one, so the page keeps the focus.
void OnFaqButton(ItemRecord&, const ItemEvent& event) {
  PageItem& panel = *RunState<FaqState>().panel;
  // The items stay in FaqState, so the next entry can make the widgets again.
  if (event.Is(ItemEvent::Kind::PointerLeft)) return DestroyItemWidgets(panel);
  if (!event.Is(ItemEvent::Kind::PointerEntered) && !event.Is(ItemEvent::Kind::Activate)) return;
  CreateItemWidgets(panel);
  ProcessItemUpdates(panel);
  panel.View()->BringToFront();
  panel.View()->Invalidate();
}
