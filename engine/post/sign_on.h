// The firmware version in the sign-on line.
#pragma once

#include <optional>
#include <string>

// Fills the four conversions of `format` with the platform's major and minor version, build and
// year. Nothing when the platform does not tell them.
std::optional<std::u16string> FormatVersionString(const std::u16string& format);

// Fills in the version line, in every language.
void UpdateSignOnStrings();
// Fills in the version line and the title's year, in every language.
void UpdateTitleStrings();
