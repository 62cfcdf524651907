// What each kind of frame holds, and what becomes of its controls' notices.
#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/security/hdd_security.h"
#include "engine/security/question_password.h"
#include "textui/application/application.h"
#include "textui/application/frame.h"
#include "textui/controls/date_control.h"
#include "textui/controls/label_control.h"
#include "textui/controls/numeric_control.h"
#include "textui/controls/ordered_list_control.h"
#include "textui/controls/password_control.h"
#include "textui/controls/ref_control.h"
#include "textui/controls/string_control.h"
#include "textui/controls/tab_bar_control.h"
#include "textui/controls/text_control.h"
#include "textui/controls/time_control.h"
#include "textui/objects/text_block_control.h"
#include "textui/services/message_boxes.h"

namespace {

constexpr uint8_t kCurrentTabBackground = 0x70;
constexpr uint8_t kCurrentTabForeground = 0x01;

struct FixedExitItem {
  StringId prompt;
  StringId help;
};

// The root page shows these in place of its own controls. Choosing one does nothing.
constexpr FixedExitItem kFixedExitItems[] = {
    {StringId::LoadFailSafeDefaults, StringId::LoadFailSafeDefaultsHelp},
    {StringId::LoadOptimizedDefaults, StringId::LoadOptimizedDefaultsHelp},
    {StringId::SaveAndExit, StringId::SaveAndExitHelp},
    {StringId::ExitWithoutSaving, StringId::ExitWithoutSavingHelp},
    {StringId::SaveAndReset, StringId::SaveAndResetHelp},
    {StringId::ResetWithoutSaving, StringId::ResetWithoutSavingHelp},
};

// Null for the types that show nothing.
std::unique_ptr<BaseControl> CreatePageControl(ControlType type) {
  switch (type) {
    case ControlType::Ref:
      return std::make_unique<RefControl>();
    case ControlType::Label:
      return std::make_unique<LabelControl>();
    case ControlType::Text:
      return std::make_unique<TextControl>();
    case ControlType::String:
      return std::make_unique<StringControl>();
    case ControlType::Date:
      return std::make_unique<DateControl>();
    case ControlType::Time:
      return std::make_unique<TimeControl>();
    case ControlType::OneOf:
    case ControlType::Checkbox:
      return std::make_unique<OneOfControl>();
    case ControlType::Subtitle:
      return std::make_unique<TextBlockControl>();
    case ControlType::Numeric:
      return std::make_unique<NumericControl>();
    case ControlType::OrderedList:
      return std::make_unique<OrderedListControl>();
    case ControlType::Password:
      return std::make_unique<PasswordControl>();
    case ControlType::Action:
      return std::make_unique<ActionControl>();
    case ControlType::ResetButton:
      return std::make_unique<ResetButtonControl>();
    default:
      return nullptr;
  }
}

void NoteChange(const ControlRecord& control) {
  if (control.Has(ControlRecord::kResetRequired)) Values().reset_needed = true;
}

void OnControlValueSet(const ControlRecord& control, const ValueNotice& notice) {
  if (!GetVariableRecord(notice.variable_index)) return;
  SetQuestionValue(notice.variable_index, notice.offset, notice.value);
  // Writing the language through to storage reloads its entry; the choice is to stand regardless.
  if (notice.variable_index == VariableIndex::Language) {
    SetQuestionValueSilently(notice.variable_index, notice.offset, notice.value);
  }
  NoteChange(control);
}

void OnPasswordSet(const ControlRecord& control, const PasswordNotice& notice) {
  if (!GetVariableRecord(control.variable_index)) return;
  if (control.variable_index != VariableIndex::DriveSecurity) {
    Bytes value = StoredFormOfPassword(control, notice.password);
    SetControlValue(control, value);
    Wipe(value);
  } else if (IsError(SetHddPassword(control, notice.password))) {
    *notice.accepted = false;
    RunModalMessageBox(kInvalidPasswordMessage, MessageBoxType::Ok);
    return;
  }
  NoteChange(control);
}

}  // namespace

void Frame::FillFrameByKind(const PageRecord& page) {
  if (kind() == FrameKind::Controls) return FillFrameWithPageControls(page);
  if (kind() == FrameKind::Tabs) return AddTabBar(page);
  AddFrameTextBlock();
}

// The engine's colours, on this frame's background.
ControlColors Frame::Palette() const {
  ControlColors colors = RunControlColorsHook();
  colors.background = colors.focused_background = layout_.background;
  colors.control_background = colors.prompt_background = layout_.background;
  colors.tab_background = kCurrentTabBackground;
  colors.tab_foreground = kCurrentTabForeground;
  return colors;
}

void Frame::FillFrameWithPageControls(const PageRecord& page) {
  if (page.page_number != kRootPage) {
    for (const ControlRecord& record : page.controls) FrameAddControl(record);
  } else {
    for (const FixedExitItem& item : kFixedExitItems) {
      auto label = std::make_unique<LabelControl>();
      label->SetPalette(Palette());
      label->ShowFixedItem(item.prompt, item.help);
      Adopt(std::move(label), layout_.ControlWidth());
    }
  }
  Rewind();
  if (!controls_.empty()) ScrollToTop(0);
}

void Frame::FrameAddControl(const ControlRecord& record) {
  std::unique_ptr<BaseControl> control = CreatePageControl(record.type);
  if (!control) return;
  control->SetPalette(Palette());
  if (!IsError(control->Initialize(record))) Adopt(std::move(control), layout_.ControlWidth());
}

void Frame::AddTabBar(const PageRecord& page) {
  auto bar = std::make_unique<TabBarControl>();
  bar->SetPalette(Palette());
  bar->SetColors(layout_.foreground, layout_.background);
  bar->ListTabs(page);
  Adopt(std::move(bar), layout_.width);
}

void Frame::Adopt(std::unique_ptr<BaseControl> control, int width) {
  control->SetSize(width, 1);
  control->SetPosition(layout_.left + kControlMargin, layout_.top);
  control->SetNotifier(
      [this, &record = control->record()](const Notice& notice) { OnNotice(record, notice); });
  controls_.push_back(std::move(control));
}

void Frame::AddFrameTextBlock() {
  const bool is_item_help = kind() == FrameKind::ItemHelp;
  const bool is_centred = kind() == FrameKind::Title || kind() == FrameKind::Footer;
  const int inset = layout_.border ? 1 : 0;

  auto block = std::make_unique<TextBlockControl>();
  block->SetPosition(layout_.left + inset, layout_.top + inset);
  block->SetSize(layout_.width - 2 * inset - (is_item_help ? 1 : 0), layout_.height - 2 * inset);
  block->SetColors(layout_.foreground, layout_.background);
  block->SetAlignment(is_centred ? TextAlignment::Center : TextAlignment::Left);
  if (is_item_help) block->EnableScrolling();
  text_block_ = block.get();
  controls_.push_back(std::move(block));
}

void Frame::SetFrameText(std::u16string text) {
  if (text_block_) text_block_->SetText(std::move(text));
}

void Frame::OnNotice(const ControlRecord& control, const Notice& notice) {
  if (const auto* value = std::get_if<ValueNotice>(&notice)) {
    OnControlValueSet(control, *value);
  } else if (const auto* password = std::get_if<PasswordNotice>(&notice)) {
    OnPasswordSet(control, *password);
  } else if (const auto* submenu = std::get_if<SubmenuNotice>(&notice)) {
    application_.OnSubmenuSelected(submenu->page, submenu->question_id);
  } else if (const auto* tab = std::get_if<TabNotice>(&notice)) {
    application_.OnMenuTabSelected(tab->page);
  }
}
