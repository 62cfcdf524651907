#include "engine/base/control_colors.h"

namespace {

constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kDarkGrey = 0x08;
constexpr uint8_t kWhite = 0x0F;
constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnGrey = 0x70;

}  // namespace

void GetDefaultControlColors(ControlColors& colors) {
  colors = {
      .background = kOnGrey,
      .foreground = kDarkGrey,
      .tab_background = kOnGrey,
      .tab_foreground = kBlue,
      .focused_background = kOnGrey,
      .focused_foreground = kWhite,
      .control_background = kOnGrey,
      .control_foreground = kBlue,
      .prompt_background = kOnGrey,
      .focused_prompt_foreground = kWhite,
      .prompt_foreground = kBlue,
      .edit_background = kOnBlue,
      .edit_foreground = kWhite,
      .popup_foreground = kWhite,
      .popup_background = kOnBlue,
  };
}
