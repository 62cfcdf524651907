#include "textui/objects/text_layout.h"

#include "textui/objects/screen.h"

namespace {

constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kLightGrey = 0x07;
constexpr uint8_t kWhite = 0x0F;
constexpr uint8_t kOnBlue = 0x10;
constexpr uint8_t kOnLightGrey = 0x70;
constexpr int kWideColumns = 100;

// clang-format off
constexpr PageLayout kWideLayout{
    .frames = {{
        //                        width height top left
        {FrameKind::Title,          100,  1,    0,  0, kWhite,     kOnBlue},
        {FrameKind::Tabs,           100,  1,    1,  0, kLightGrey, kOnBlue},
        {FrameKind::Controls,        64, 26,    3,  1, kBlue,      kOnLightGrey},
        {FrameKind::ItemHelp,        32, 11,    3, 67, kBlue,      kOnLightGrey},
        {FrameKind::NavigationHelp,  32, 13,   16, 67, kBlue,      kOnLightGrey},
        {FrameKind::Footer,         100,  1,   30,  0, kLightGrey, kOnBlue},
    }},
    .value_column = 37,
};

constexpr PageLayout kNarrowLayout{
    .frames = {{
        {FrameKind::Title,           80,  1,    0,  0, kWhite,     kOnBlue},
        {FrameKind::Tabs,            80,  1,    1,  0, kLightGrey, kOnBlue},
        {FrameKind::Controls,        51, 20,    3,  1, kBlue,      kOnLightGrey},
        {FrameKind::ItemHelp,        25,  9,    3, 54, kBlue,      kOnLightGrey},
        {FrameKind::NavigationHelp,  25,  9,   13, 54, kBlue,      kOnLightGrey},
        {FrameKind::Footer,          80,  1,   23,  0, kLightGrey, kOnBlue},
    }},
    .value_column = 24,
};
// clang-format on

const PageLayout* selected_layout = &kNarrowLayout;

}  // namespace

const PageLayout& TextLayout() {
  return *selected_layout;
}

void SelectTextLayout() {
  SelectTextMode();
  selected_layout = ScreenColumns() == kWideColumns ? &kWideLayout : &kNarrowLayout;
}
