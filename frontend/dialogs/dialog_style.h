// The frame that all dialogs share: a veil, a band across the screen, white texts and buttons.
#pragma once

#include "frontend/items/layout.h"
#include "frontend/items/palette.h"

inline constexpr Color kSoftAccentColor = 0xCC1CECFE;
inline constexpr Color kDialogDisabledColor = 0xFF727271;
inline constexpr Color kDialogBandColor = 0xFF2B2C2D;
// A colour of 0 keeps the one in use, so "no fill" is the faintest that there is.
inline constexpr Color kNoFill = 0x00000001;

inline constexpr LayoutProperty kDialogVeil[] = {
    FullScreen(), Background(kBlack), {PropertyId::Alpha, 70}};

inline constexpr LayoutProperty kDialogBand[] = {Bounds(0, 229, 1024, 350),
                                                 Background(kDialogBandColor)};

inline constexpr LayoutProperty kDialogTitle[] = {Position(225, 239), Width(600), FontSize(18),
                                                  TextColor(kWhite), On(PropertyId::AutoHeight)};

inline constexpr LayoutProperty kDialogText[] = {Position(225, 279), Width(600), FontSize(14),
                                                 TextColor(kWhite), On(PropertyId::AutoHeight)};

inline constexpr LayoutProperty kDialogBorders[] = {
    On(PropertyId::Border),
    {PropertyId::BorderColor, kWhite},
    {PropertyId::FocusedBorderColor, kSoftAccentColor},
    {PropertyId::DisabledBorderColor, kDialogDisabledColor},
    {PropertyId::HoveredBorderColor, kSoftAccentColor},
    {PropertyId::HoveredFocusedBorderColor, kSoftAccentColor},
};

inline constexpr LayoutProperty kDialogButton[] = {
    Extent(130, 35),
    FontSize(14),
    {PropertyId::TextAlignment, 1},
    {PropertyId::TextVerticalAlignment, 1},
    TextColor(kWhite),
    {PropertyId::FocusedTextColor, kWhite},
    {PropertyId::HoveredTextColor, kAccentColor},
    {PropertyId::HoveredFocusedTextColor, kWhite},
    {PropertyId::DisabledTextColor, kDialogDisabledColor},
    Style(kDialogBorders),
    On(PropertyId::Fill),
    On(PropertyId::Shadow),
    {PropertyId::FillColor, kNoFill},
    {PropertyId::FocusedFillColor, kSoftAccentColor},
    {PropertyId::DisabledFillColor, kNoFill},
    {PropertyId::HoveredFillColor, kNoFill},
    {PropertyId::HoveredFocusedFillColor, kSoftAccentColor},
};

inline constexpr LayoutProperty kDialogEntry[] = {
    {PropertyId::TextX, 8},
    {PropertyId::TextAlignment, Alignment::Center},
    TextColor(kWhite),
    {PropertyId::FocusedTextColor, kAccentColor},
    {PropertyId::HoveredTextColor, kAccentColor},
    {PropertyId::DisabledTextColor, kDialogDisabledColor},
    Style(kDialogBorders),
    {PropertyId::FillColor, kWellColor},
    {PropertyId::FocusedFillColor, kWellColor},
    {PropertyId::DisabledFillColor, kWellColor},
    {PropertyId::HoveredFillColor, kWellColor},
    {PropertyId::HoveredFocusedFillColor, kWellColor},
};

// The rule between a title and the list under it.
inline constexpr LayoutProperty kDialogRule[] = {Extent(512, 10), TextColor(0xFF777777)};

inline constexpr LayoutProperty kDialogList[] = {
    Extent(512, 300),
    FontSize(14),
    TextColor(kWhite),
    Off(PropertyId::Fill),
    Off(PropertyId::Border),
    Off(PropertyId::Shadow),
    {PropertyId::RowTextColor, kWhite},
    {PropertyId::RowFocusedTextColor, kWhite},
    {PropertyId::RowFocusedBackground, 0x991CECFE},
    {PropertyId::RowHoveredTextColor, kWhite},
    {PropertyId::RowHoveredBackground, 0x661CECFE},
};
