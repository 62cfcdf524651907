/*
 * Lets the user step through the performance modes and shows the selected one as a coloured title,
 * bars and a dial. ReadPerformanceMode loads the selection, the step functions change it in the
 * run state only, and ApplyIkoPerformanceMode stores it. UpdatePerformanceSelector follows the
 * selection and animates from the look that was shown before.
 */
#include "frontend/iko/performance_selector.h"

#include "frontend/board/performance_mode.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"
#include "frontend/session/setup_run.h"
#include "widgets/controls/animated_image.h"

namespace {

using Mode = PerformanceMode;

// What a mode looks like. The table below is indexed by the mode's number, so its order must
// follow the enumeration.
struct ModeLook {
  StringId title;
  IkoArt bars;
  IkoArt dial;
  Color color;
};

// By mode.
constexpr ModeLook kLooks[] = {
    {StringId::PowerSavingMode, IkoArt::PowerSavingBars, IkoArt::PowerSavingDial, 0xFF6CE55A},
    {StringId::NormalMode, IkoArt::NormalBars, IkoArt::NormalDial, kWhite},
    {StringId::OptimalMode, IkoArt::OptimalBars, IkoArt::OptimalDial, 0xFFFF0037},
    {StringId::CustomizedMode, IkoArt::CustomizedBars, IkoArt::CustomizedDial, kAccentColor},
};

struct SelectorState {
  std::optional<Mode> selected;  // Nothing on a board whose "Setup" has no such setting.
  // Points into kLooks, so comparing addresses tells whether the look changes. Null until the
  // first look is shown.
  const ModeLook* shown = nullptr;
};

SelectorState& Selector() {
  return RunState<SelectorState>();
}

void ShowTitle(const ModeLook& look) {
  PageItem& title = IkoItem(Iko::ModeTitle);
  PerVisualState<Color>& colors = title.Widget()->style.text_color;
  // The four states share one colour, so the title keeps its mode's colour under the pointer and
  // with the focus.
  colors.normal = colors.focused = colors.hovered = colors.hovered_focused = look.color;
  SetItemString(title, look.title);
}

// Takes the new picture from Selector().shown, which must be set before the call. With no look
// before it, the picture appears without a transition.
void ShowPicture(Iko item, IkoArt ModeLook::* picture, CAnimatedImage::Transition transition,
                 const ModeLook* before) {
  CAnimatedImage& image = *IkoItem(item).WidgetAs<CAnimatedImage>();
  image.SetImageId(static_cast<uint16_t>(Selector().shown->*picture));
  if (!before) return;
  image.transition = transition;
  image.SetPreviousImageId(static_cast<uint16_t>(before->*picture));
  image.StartTransition();
}

void UpdatePerformanceSelector() {
  SelectorState& state = Selector();
  // A board without the setting shows the Normal look, though nothing is selected.
  const ModeLook& look = kLooks[static_cast<size_t>(state.selected.value_or(Mode::Normal))];
  const ModeLook* before = std::exchange(state.shown, &look);
  if (before == &look) return;
  ShowTitle(look);
  ShowPicture(Iko::ModeBars, &ModeLook::bars, CAnimatedImage::Transition::Wipe, before);
  ShowPicture(Iko::ModeDial, &ModeLook::dial, CAnimatedImage::Transition::SlideAndFade, before);
}

// Goes from Normal to Optimal to PowerSaving and round again, or between Normal and Optimal where
// power saving is not supported. Customized leads to PowerSaving if supported, otherwise to
// Normal.
Mode NextMode(Mode mode) {
  if (mode == Mode::Normal) return Mode::Optimal;
  return mode != Mode::PowerSaving && SupportsPowerSaving() ? Mode::PowerSaving : Mode::Normal;
}

// The same round backwards: Normal, PowerSaving, Optimal. Customized leads to Optimal, and no step
// leads back to it.
Mode PreviousMode(Mode mode) {
  if (mode == Mode::Optimal) return Mode::Normal;
  return mode == Mode::Normal && SupportsPowerSaving() ? Mode::PowerSaving : Mode::Optimal;
}

void StepMode(Mode (*step)(Mode)) {
  std::optional<Mode>& selected = Selector().selected;
  if (!selected) return;
  selected = step(*selected);
  // The focus goes to the title whichever part was used, since the arrow buttons are for the
  // pointer only.
  Pages().current_record = IkoItem(Iko::ModeTitle).record;
  UpdatePerformanceSelector();
  UpdateCurrentPage();
}

}  // namespace

// Replaces a selection that has not been applied yet.
void ReadPerformanceMode() {
  Selector().selected = GetPerformanceMode();
  UpdatePerformanceSelector();
}

void SelectNextPerformanceMode() {
  StepMode(NextMode);
}

void SelectPreviousPerformanceMode() {
  StepMode(PreviousMode);
}

void ApplyIkoPerformanceMode() {
  // Nothing is stored when the selector was never read or the board lacks the setting.
  if (const std::optional<Mode> mode = Selector().selected) SetPerformanceMode(*mode);
}
