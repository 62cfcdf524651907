// How form pages and their rows look. A row has its prompt in a column of 500 pixels and its value
// beside it; the first line of both is 32 pixels high.
#include "frontend/forms/artwork.h"
#include "frontend/forms/form_rows.h"
#include "frontend/items/palette.h"
#include "frontend/items/row_layout.h"
#include "gfx/text/setup_fonts.h"

namespace {

using Id = PropertyId;
using Art = AdvancedArt;

constexpr int kLineHeight = 32;
constexpr int kValueWidth = 256;
constexpr int kTextSize = 15;
constexpr Color kFocusedRowColor = 0x20FFFFFF;
constexpr Color kHoveredRowColor = 0x0EFFFFFF;

constexpr LayoutProperty kPlainRow[] = {
    X(5), Width(816), On(Id::AutoHeight), {Id::PaddingLeft, 50}, {Id::VerticalGap, 10}};

constexpr LayoutProperty kQuestionRow[] = {
    Style(kPlainRow),
    {Id::PaddingTop, 5},
    {Id::FocusedBackground, kFocusedRowColor},
    {Id::HoveredBackground, kHoveredRowColor},
};

// Wraps, and grows downwards from a first line that is level with the value's.
constexpr LayoutProperty kRowText[] = {
    FontSize(kTextSize),
    TextColor(kWhite),
    {Id::DisabledTextColor, kDisabledTextColor},
    On(Id::AutoHeight),
    {Id::FixedHeight, kLineHeight},
    {Id::MarginY, 6},
};

constexpr LayoutProperty kSmallText[] = {FontSize(12), FontFile(kEastAsianFontFile),
                                         TextColor(kSecondaryTextColor), On(Id::AutoHeight)};

constexpr LayoutProperty kRowButton[] = {
    FontSize(kTextSize), Style(kAccentedText), {Id::TextVerticalAlignment, Alignment::Center}};

constexpr LayoutProperty kValueText[] = {
    FontSize(14),
    TextColor(kWhite),
    {Id::FocusedTextColor, kWhite},
    {Id::HoveredTextColor, kWhite},
    {Id::HoveredFocusedTextColor, kWhite},
    {Id::DisabledTextColor, kDisabledTextColor},
};

constexpr LayoutProperty kField[] = {
    Extent(kValueWidth, kLineHeight),
    Style(kValueText),
    Off(Id::Shadow),
    {Id::BorderColor, kControlBorderColor},
    {Id::FocusedBorderColor, kAccentColor},
    {Id::HoveredBorderColor, kAccentColor},
    {Id::HoveredFocusedBorderColor, kAccentColor},
    {Id::DisabledBorderColor, kRuleColor},
    {Id::FillColor, kWellColor},
    {Id::FocusedFillColor, kWellColor},
    {Id::HoveredFillColor, kWellColor},
    {Id::HoveredFocusedFillColor, kWellColor},
    {Id::DisabledFillColor, kWellColor},
};

constexpr LayoutProperty kEditBox[] = {
    Style(kField), {Id::TextX, 12}, {Id::TextAlignment, Alignment::Center}, On(Id::CommitOnLeave)};

constexpr LayoutProperty kComboBox[] = {
    Style(kField),
    {Id::MarginX, 2},
    {Id::MarginY, 6},
    {Id::TextX, 10},
    {Id::ButtonWidth, 22},
    {Id::ButtonHeight, 22},
    {Id::FaceFile, kComboArrowFile},
    {Id::FocusedFaceFile, kActiveComboArrowFile},
    {Id::HoveredFaceFile, kActiveComboArrowFile},
    {Id::ListFocusedTextColor, kWhite},
    {Id::RowTextColor, kWhite},
    {Id::RowFocusedTextColor, kWhite},
    {Id::RowFocusedBackground, kAccentFillColor},
    {Id::RowHoveredTextColor, kAccentColor},
    {Id::RowHoveredBackground, kRaisedColor},
    {Id::RowHoveredFocusedTextColor, kWhite},
    {Id::RowHoveredFocusedBackground, kAccentFillColor},
};

constexpr LayoutProperty kSwitch[] = {
    Extent(126, kLineHeight),
    Style(kValueText),
    {Id::OnImage, Art::SwitchOn},
    {Id::OffImage, Art::SwitchOff},
    {Id::FocusedOnImage, Art::SwitchOnActive},
    {Id::FocusedOffImage, Art::SwitchOffActive},
    {Id::HoveredOnImage, Art::SwitchOnActive},
    {Id::HoveredOffImage, Art::SwitchOffActive},
    {Id::HoveredFocusedOnImage, Art::SwitchOnActive},
    {Id::HoveredFocusedOffImage, Art::SwitchOffActive},
    {Id::DisabledOnImage, Art::SwitchOnDisabled},
    {Id::DisabledOffImage, Art::SwitchOffDisabled},
};

// The width takes exactly three fields to a line.
constexpr LayoutProperty kPicker[] = {
    Width(kValueWidth),
    On(Id::AutoHeight),
    FontSize(kTextSize),
    Style(kAccentedText),
    {Id::TextX, 3},
    {Id::MarginY, 5},
    {Id::FieldWidth, 80},
    {Id::FieldHeight, 28},
    {Id::PaddingLeft, 3},
    {Id::PaddingTop, 2},
    {Id::HorizontalGap, 5},
    {Id::VerticalGap, 5},
    {Id::UpImage, Art::PickerUp},
    {Id::HoveredUpImage, Art::PickerUpActive},
    {Id::FocusedUpImage, Art::PickerUpActive},
    {Id::DownImage, Art::PickerDown},
    {Id::HoveredDownImage, Art::PickerDownActive},
    {Id::FocusedDownImage, Art::PickerDownActive},
    {Id::ConfirmImage, Art::PickerButton},
    {Id::HoveredConfirmImage, Art::PickerButtonActive},
    {Id::FocusedConfirmImage, Art::PickerButtonActive},
    {Id::CancelImage, Art::PickerButton},
    {Id::HoveredCancelImage, Art::PickerButtonActive},
    {Id::FocusedCancelImage, Art::PickerButtonActive},
};

constexpr LayoutProperty kLiveChannel[] = {Extent(50, 28), FontSize(12)};

constexpr RowLayout BesideLiveValues(RowLayout first, uint32_t variant) {
  return RowLayout{static_cast<uint32_t>(first) + variant};
}
constexpr RowLayout kLivePrompt = RowLayout::PromptBesideLiveValues;
constexpr RowLayout kLiveComboPrompt = RowLayout::ComboBoxPromptBesideLiveValues;

constexpr LayoutGroup kLayouts[] = {
    {FormLayout::Page, {Extent(837, 466)}},
    {FormLayout::Background, {Extent(837, 466), FacePicture(Art::FormBackground)}},
    // The gap is also what a row keeps from the edge when it is scrolled into sight.
    {FormLayout::RowList, {Bounds(0, 5, 837, 456), {Id::ListGap, 2}}},

    {RowLayout::Row, {Style(kQuestionRow)}},
    {RowLayout::LinkRow, {Style(kQuestionRow), {Id::PaddingLeft, 35}}},
    {RowLayout::DateTimeRow, {Style(kQuestionRow)}},
    {RowLayout::TextRow, {Style(kPlainRow)}},
    {FormLayout::SubtitleRow, {Style(kPlainRow), {Id::PaddingLeft, 23}}},
    {RowLayout::SubmenuHeader, {Style(kQuestionRow), {Id::PaddingLeft, 23}}},

    {FormLayout::BackArrow,
     {Extent(27, 25),
      {Id::MarginY, 3},
      FacePicture(Art::Back),
      HoveredFacePicture(Art::BackHovered)}},
    {FormLayout::BackButton, {Extent(736, kLineHeight), Style(kRowButton)}},
    {FormLayout::LinkArrow, {Extent(15, 25), {Id::MarginY, 3}, FacePicture(Art::LinkArrow)}},
    {FormLayout::Separator, {Extent(750, 10), TextColor(kRuleColor)}},

    {RowLayout::Prompt, {Width(500), Style(kRowText)}},
    {RowLayout::SwitchPrompt, {Width(500), Style(kRowText)}},
    {RowLayout::ComboBoxPrompt, {Width(500), Style(kRowText)}},
    {RowLayout::PromptButton, {Extent(700, kLineHeight), Style(kRowButton)}},
    {RowLayout::Subtitle, {Width(550), Style(kRowText), TextColor(kCaptionColor)}},
    {RowLayout::SubtitleOpcodePrompt, {Width(300), Style(kRowText), TextColor(kCaptionColor)}},
    {RowLayout::TextPrompt, {Width(500), Style(kRowText), TextColor(kSecondaryTextColor)}},
    {RowLayout::TextValue, {Width(kValueWidth), Style(kRowText), {Id::MarginX, 3}}},
    {RowLayout::SmallSubtitle, {Width(800), Style(kSmallText), TextColor(kCaptionColor)}},
    {RowLayout::SmallTextPrompt, {Width(500), Style(kSmallText)}},
    {RowLayout::SmallTextValue, {Width(kValueWidth), Style(kSmallText)}},

    {RowLayout::Switch, {Style(kSwitch)}},
    {RowLayout::ComboBox, {Style(kComboBox)}},
    {RowLayout::EditBox, {Style(kEditBox)}},
    {RowLayout::PasswordBox, {Style(kEditBox)}},
    {RowLayout::DatePicker, {Style(kPicker)}},
    {RowLayout::TimePicker, {Style(kPicker)}},

    // A prompt gives up the room of one to four channels, or of one wider reading.
    {BesideLiveValues(kLivePrompt, 0), {Width(450), Style(kRowText)}},
    {BesideLiveValues(kLivePrompt, 1), {Width(400), Style(kRowText)}},
    {BesideLiveValues(kLivePrompt, 2), {Width(350), Style(kRowText)}},
    {BesideLiveValues(kLivePrompt, 3), {Width(300), Style(kRowText)}},
    {BesideLiveValues(kLivePrompt, 4), {Width(440), Style(kRowText)}},
    {BesideLiveValues(kLiveComboPrompt, 0), {Width(450), Style(kRowText)}},
    {BesideLiveValues(kLiveComboPrompt, 1), {Width(400), Style(kRowText)}},
    {BesideLiveValues(kLiveComboPrompt, 2), {Width(350), Style(kRowText)}},
    {BesideLiveValues(kLiveComboPrompt, 3), {Width(300), Style(kRowText)}},
    {BesideLiveValues(kLiveComboPrompt, 4), {Width(440), Style(kRowText)}},
    {FormLayout::LiveChannelA, {Style(kLiveChannel), FacePicture(Art::LiveChannelA)}},
    {FormLayout::LiveChannelB, {Style(kLiveChannel), FacePicture(Art::LiveChannelB)}},
    {FormLayout::LiveChannelC, {Style(kLiveChannel), FacePicture(Art::LiveChannelC)}},
    {FormLayout::LiveChannelD, {Style(kLiveChannel), FacePicture(Art::LiveChannelD)}},
    {FormLayout::LiveReading, {Extent(60, 28), FontSize(12), FacePicture(Art::LiveReading)}},
};

}  // namespace

LayoutPropertyList QuestionRowLayouts() {
  return kLayouts;
}
