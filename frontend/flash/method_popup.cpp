/*
 * Builds the popup from an item table and a layout table, and asks for two steps before it acts. A
 * press on a way only records it in the run's state; a second press on the same way, or a press on
 * Next, carries it out through OnMethodNext. That destroys the popup, shows the Flash page again
 * and, for the internet, opens the online update after it.
 */
#include "frontend/flash/method_popup.h"

#include "frontend/flash/flash_page.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/online/online_update.h"
#include "frontend/session/setup_run.h"
#include "frontend/update/artwork.h"
#include "frontend/update/choice_dialog.h"

namespace {

// These ids tie the two tables together: an item in kItems gets the properties of the kLayout
// group with the same id.
enum class Method { Root = 1, Veil, Band, Title, Text, Rule, Storage, Divider, Internet, Next };

struct MethodState {
  Ref<PageItem> popup;
  std::optional<Method> chosen;
};

void OnMethodNext() {
  MethodState& state = RunState<MethodState>();
  if (!state.chosen) return;
  // The choice is taken out of the state, so it can be carried out only once.
  const Method method = *std::exchange(state.chosen, std::nullopt);
  DestroyItemTree(state.popup);
  ShowIkoFlashPage();
  if (method == Method::Internet) OpenOnlineUpdate();
}

void OnMethodButton(ItemRecord& button) {
  const auto method = static_cast<Method>(button.value);
  // The old choice is compared with the new one. Storage, Internet, Internet: the first two
  // presses only record, the third finds Internet already chosen and goes on. The button must not
  // be used after that, since its item tree has been destroyed.
  if (std::exchange(RunState<MethodState>().chosen, method) == method) OnMethodNext();
}

constexpr PageItemTemplate Way(Method method, StringId text) {
  return Item(WidgetType::Button, method)
      .In(Method::Root)
      .Text(text)
      .Value(method)
      .Calls(OnMethodButton);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Method::Root).As(ItemType::QuietRoot),
    Item(WidgetType::Image, Method::Veil).In(Method::Root),
    Item(WidgetType::Image, Method::Band).In(Method::Root),
    Item(WidgetType::Label, Method::Title).In(Method::Root).Text(StringId::IkoFlashUpdate),
    Item(WidgetType::Label, Method::Text).In(Method::Root).Text(StringId::SelectUpdateMethod),
    Item(WidgetType::Separator, Method::Rule).In(Method::Root),
    Way(Method::Storage, StringId::ViaStorage),
    Item(WidgetType::Image, Method::Divider).In(Method::Root),
    Way(Method::Internet, StringId::ViaInternet),
    Item(WidgetType::Button, Method::Next)
        .In(Method::Root)
        .Text(StringId::Next)
        .Calls(OnMethodNext),
};

constexpr LayoutGroup kLayout[] = {
    {Method::Root, {FullScreen()}},
    {Method::Veil, {Style(kDialogVeil)}},
    {Method::Band, {Style(kDialogBand)}},
    {Method::Title, {Style(kChoiceTitle)}},
    {Method::Text, {Style(kChoiceText)}},
    {Method::Rule, {Style(kChoiceRule)}},
    {Method::Storage,
     {Style(kChoiceButton), Position(319, 355), FacePicture(FlashArt::ViaStorage),
      FocusedFacePicture(FlashArt::ViaStorageActive)}},
    {Method::Divider, {Bounds(512, 355, 1, 112), Background(kControlBorderColor)}},
    {Method::Internet,
     {Style(kChoiceButton), Position(555, 355), FacePicture(FlashArt::ViaInternet),
      FocusedFacePicture(FlashArt::ViaInternetActive)}},
    {Method::Next, {Style(kChoiceNext)}},
};

}  // namespace

void ShowFlashMethodPopup() {
  MethodState& state = RunState<MethodState>();
  DestroyItemTree(state.popup);
  // Assigning the whole state also empties the choice, so a reopened popup starts with none.
  state = {BuildItemTree(kItems, kLayout)};
  ShowPage(state.popup);
}
