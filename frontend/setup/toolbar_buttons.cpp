#include "frontend/forms/toolbar_buttons.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "frontend/fans/fan_page.h"
#include "frontend/favorites/favorites_page.h"
#include "frontend/items/page_item.h"
#include "frontend/items/pages.h"
#include "frontend/search/search_page.h"
#include "frontend/session/hot_keys.h"
#include "frontend/toolbar/language_popup.h"
#include "frontend/toolbar/led_popup.h"
#include "gfx/overlays/mouse_cursor.h"
#include "gfx/overlays/tool_tip.h"
#include "gfx/screen/root_window.h"

namespace {

// From the pointer, clear of the cursor's picture.
constexpr Rect kTipAtPointer = Rect::FromSize(0, 32, 115, 25);
// From the button's bottom-left corner.
constexpr Rect kTipBelowButton = Rect::FromSize(-300, 3, 295, 200);
constexpr int kScreenMargin = 10;

std::optional<Rect> TooltipBounds(const CView& button, TooltipPlace place) {
  if (place == TooltipPlace::BelowButton) {
    return kTipBelowButton.Moved(button.GetAbsX(), button.GetBounds().bottom);
  }
  const CRootWindow& window = CRootWindow::GetInstance();
  const CView& cursor = *window.Cursor().GetView();
  const Rect bounds = kTipAtPointer.Moved(cursor.GetAbsX(), cursor.GetAbsY());
  if (bounds.right < window.Width() && bounds.bottom < window.Height()) return bounds;
  if (place == TooltipPlace::AtPointerIfRoom) return std::nullopt;
  return bounds.Moved(window.Width() - kScreenMargin - bounds.right, 0);
}

void ShowTooltip(const Rect& bounds, StringId text) {
  const CRootWindow& window = CRootWindow::GetInstance();
  CView& view = *window.ToolTip().GetView();
  view.SetSize(bounds.Width(), bounds.Height());
  view.SetVisible(true);
  window.ToolTip().SetText(EngineString(text));
  // Only now is its height known.
  view.SetPosition(bounds.left, std::min(bounds.top, window.Height() - view.GetHeight()));
  view.BringToFront();
}

void HideTooltip() {
  CView& view = *CRootWindow::GetInstance().ToolTip().GetView();
  view.SendToBack();
  view.RequestUpdate();
}

}  // namespace

bool HandleTooltipButton(const ItemRecord& button, const ItemEvent& event, StringId tip,
                         TooltipPlace place) {
  if (event.Is(ItemEvent::Kind::PointerLeft)) HideTooltip();
  if (event.Is(ItemEvent::Kind::PointerEntered) && button.item && button.item->View()) {
    if (const auto bounds = TooltipBounds(*button.item->View(), place)) ShowTooltip(*bounds, tip);
  }
  return event.Is(ItemEvent::Kind::Activate);
}

void OnLanguageButton(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::LanguageTip, TooltipPlace::AtPointerIfRoom)) {
    Pages().current_record = &button;
    ShowLanguagePopup(*button.item);
  }
}

void OnFavoriteToolbarHover(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::FavoritesTip, TooltipPlace::AtPointerIfRoom)) {
    OnF3Key();
  }
}

void OnFanButton(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::FanControlTip, TooltipPlace::AtPointerIfRoom)) {
    OnF6Key();
  }
}

void OnSearchButton(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::SearchTip, TooltipPlace::AtPointer))
    OpenSearchPage();
}

void OnLedButton(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::LedTip, TooltipPlace::BelowButton)) {
    Pages().current_record = &button;
    ShowLedPopup(*button.item);
  }
}

void OnHotKeysButton(ItemRecord& button, const ItemEvent& event) {
  if (HandleTooltipButton(button, event, StringId::HotKeysTip, TooltipPlace::AtPointer)) OnF1Key();
}
