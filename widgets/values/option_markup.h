// Markup that form sets may put into option texts. A text that is too short for its markup has
// none, and a count of characters is cut to what is there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gfx/canvas/geometry.h"

struct OptionList;

struct MarkedOption {
  std::u16string text;
  Color color = 0;
  Color background = 0;
};

// "[:C,03,FFFF0000,FF000000]Yes": the count of characters, the text colour and the background.
std::optional<MarkedOption> ParseColoredOptionPrefix(std::u16string_view text);

// "[:Y,03,R,xxx]Off" as the third of three options is no option but a marker. Unless its third
// character is 'N', a combo box shows the marker's text in place of its value: red for 'R', else
// white.
bool IsBracketedOption(std::u16string_view text);
bool HasHiddenThirdOption(const OptionList& list);
std::optional<MarkedOption> ParseOptionMarker(const OptionList& list);
