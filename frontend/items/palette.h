// The colours of setup's pages, and the text styles that go with them. The artwork uses the same.
#pragma once

#include "frontend/items/layout.h"
#include "gfx/view/view.h"

// Focus, headings and icons.
inline constexpr Color kAccentColor = 0xFF1CECFE;
// The accent as a ground for white text.
inline constexpr Color kAccentFillColor = 0xFF0E7F8F;

inline constexpr Color kWellColor = 0xFF0A1016;  // Inside input fields.
inline constexpr Color kRaisedColor = 0xFF1B2630;
inline constexpr Color kRuleColor = 0xFF22303C;
inline constexpr Color kControlBorderColor = 0xFF3A4855;

inline constexpr Color kSecondaryTextColor = 0xFFB5B5B6;
inline constexpr Color kCaptionColor = 0xFF9FA0A0;
inline constexpr Color kDisabledTextColor = 0xFF66717B;

// White text that turns to the accent under the focus or the pointer.
inline constexpr LayoutProperty kAccentedText[] = {
    TextColor(kWhite),
    {PropertyId::FocusedTextColor, kAccentColor},
    {PropertyId::HoveredTextColor, kAccentColor},
    {PropertyId::HoveredFocusedTextColor, kAccentColor},
    {PropertyId::DisabledTextColor, kDisabledTextColor},
};

// One line of text, halfway down a label of fixed height.
inline constexpr LayoutProperty kCenteredLine[] = {
    {PropertyId::TextVerticalAlignment, Alignment::Center}};
