// The frame of the dialogs that offer a few ways as pictures. A way is chosen by its first
// activation, and taken by its second or by "Next".
#pragma once

#include "frontend/dialogs/dialog_style.h"

inline constexpr LayoutProperty kChoiceTitle[] = {Style(kDialogTitle), Position(276, 239),
                                                  Width(472)};
inline constexpr LayoutProperty kChoiceText[] = {Style(kDialogText), Position(276, 273), Width(472),
                                                 FontSize(16)};
inline constexpr LayoutProperty kChoiceRule[] = {Style(kDialogRule), Bounds(276, 311, 472, 10)};
inline constexpr LayoutProperty kChoiceButton[] = {
    Extent(150, 112),
    FontSize(13),
    Style(kAccentedText),
    {PropertyId::TextAlignment, Alignment::Center},
    {PropertyId::TextVerticalAlignment, Alignment::End},
};
inline constexpr LayoutProperty kChoiceNext[] = {Style(kDialogButton), Position(618, 524)};
