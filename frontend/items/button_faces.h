// The faces of a picture button whose three pictures have ids in a row: at rest, under the pointer,
// and focused.
#pragma once

#include <array>

#include "frontend/items/layout.h"

template <auto kFirst>
inline constexpr std::array<LayoutProperty, 4> kButtonFaces = {
    FacePicture(kFirst),
    HoveredFacePicture(static_cast<int>(kFirst) + 1),
    FocusedFacePicture(static_cast<int>(kFirst) + 2),
    HoveredFocusedFacePicture(static_cast<int>(kFirst) + 2),
};
