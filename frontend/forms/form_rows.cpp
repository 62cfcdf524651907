/*
 * Turns the controls of a page into the item tree of its form page. BuildFormPage makes the page
 * and its list, fills the list from the page's own controls or from the favourites, and applies
 * the layouts last. Both sources go through AppendQuestionRow, which adds the link arrow, prompt,
 * live values and value that the control's type calls for. AddSubmenuHeader works on a finished
 * page and is called when that page is first raised.
 */
#include "frontend/forms/form_rows.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/model/special_controls.h"
#include "frontend/board/live_values.h"
#include "frontend/forms/favorites.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/item_content.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/page_template.h"
#include "frontend/items/question_rows.h"

namespace {

// The prompt of a TEXT statement that stands for a line across the form.
constexpr std::u16string_view kSeparatorPrompt = u":--:";

// A prompt narrows for the values of one to four channels, or for one wider reading.
constexpr uint32_t kChannelLayouts = 4;
// Variants 0 to 3 are for one to four channels and variant 4 is for the wide reading. A fifth
// channel would take the layout of the reading.
static_assert(kMemoryChannels <= kChannelLayouts);
constexpr uint8_t kLiveValueSeconds = 3;

// Counts on the enumerators following one another without gaps: a count of 2 gives the second one
// after the first.
template <typename Enum>
Enum Offset(Enum first, uint32_t count) {
  return static_cast<Enum>(static_cast<uint32_t>(first) + count);
}

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::Subtitle || control.opcode.Is(ifr::Op::Subtitle);
}

LayoutId LayoutOfRow(const ControlRecord& control) {
  // Tested before the types, because a control with the Subtitle opcode may carry another type and
  // would get that type's layout.
  if (IsSubtitle(control)) return FormLayout::SubtitleRow;
  if (control.type == ControlType::Text) return RowLayout::TextRow;
  if (control.type == ControlType::Date || control.type == ControlType::Time)
    return RowLayout::DateTimeRow;
  return control.type == ControlType::Ref ? RowLayout::LinkRow : RowLayout::Row;
}

PageItem& AppendPrompt(PageItem& row, const ControlRecord& control, bool small_text) {
  PageItem& prompt = AppendPromptItem(row, control);
  // Here the prompt itself is the button that the user presses, so it has to take the focus.
  if (control.type == ControlType::Password || control.type == ControlType::Action) {
    prompt.widget_type = WidgetType::Button;
    prompt.layout = RowLayout::PromptButton;
    prompt.focusable = true;
  } else if (small_text && IsSubtitle(control)) {
    prompt.layout = RowLayout::SmallSubtitle;
  } else if (control.type == ControlType::Subtitle) {
    prompt.layout = RowLayout::Subtitle;
  } else if (small_text && control.type == ControlType::Text) {
    prompt.layout = RowLayout::SmallTextPrompt;
  }
  return prompt;
}

// With two memory channels a per-channel prompt takes variant 1, and a voltage prompt takes
// variant 4. Prompts with any other layout keep it, so this has to run after AppendPrompt has
// chosen one.
void FitPromptToLiveValues(PageItem& prompt, LiveValueKind kind) {
  const uint32_t variant =
      kind == LiveValueKind::PerChannel ? kMemoryChannels - 1 : kChannelLayouts;
  if (prompt.layout == RowLayout::ComboBoxPrompt) {
    prompt.layout = Offset(RowLayout::ComboBoxPromptBesideLiveValues, variant);
  } else if (prompt.layout == RowLayout::Prompt) {
    prompt.layout = Offset(RowLayout::PromptBesideLiveValues, variant);
  }
}

void AppendLiveValue(PageItem& row, LiveValue value) {
  const FormLayout layout = value.kind == LiveValueKind::PerChannel
                                ? Offset(FormLayout::LiveChannelA, value.channel)
                                : FormLayout::LiveReading;
  ItemRecord& record =
      *AppendItem(row, Item(WidgetType::LabeledImage, layout).As(ItemType::LiveValue)).record;
  record.live_value = value;
  record.control = row.record->control;
  // The form that shows the row, which for a favourite is not the question's own.
  record.page_number = row.parent->record->page_number;
  record.form_id = row.parent->record->form_id;
  // The countdown starts at the full interval, so the first refresh is due one interval after the
  // row is built.
  record.refresh_countdown = kLiveValueSeconds;
  record.refresh_interval = kLiveValueSeconds;
}

void AppendLiveValues(PageItem& row, PageItem& prompt, const PageRecord& page,
                      const ControlRecord& control) {
  // The page is the question's own, even in the favourites, so a tuning question shows its live
  // values there too.
  if (!IsSetupForm(page, FormId::Tuning) && !IsSetupForm(page, FormId::MemoryTimings)) return;
  if (control.type != ControlType::OneOf && control.type != ControlType::String) return;
  const std::optional<LiveValueKind> kind = IsLiveValueItem(control.prompt_token);
  if (!kind) return;

  FitPromptToLiveValues(prompt, *kind);
  // A voltage is one reading for the whole row; other kinds get an item for each channel.
  if (*kind == LiveValueKind::Voltage) return AppendLiveValue(row, {LiveValueKind::Voltage});
  for (uint8_t channel = 0; channel < kMemoryChannels; ++channel) {
    AppendLiveValue(row, LiveValue::OnChannel(channel));
  }
}

void AppendValue(PageItem& row, const ControlRecord& control, bool small_text) {
  // Links, passwords and subtitles are complete with their prompt and get no value item.
  if (control.type == ControlType::Ref || control.type == ControlType::Password ||
      IsSubtitle(control))
    return;
  PageItem& value = AppendValueItem(row, control);
  if (small_text && control.type == ControlType::Text) value.layout = RowLayout::SmallTextValue;
  // An action has nothing to show beside its button; its value item only counts the refresh.
  if (control.type == ControlType::Action) value.widget_type = WidgetType::None;
}

void AppendQuestionRow(PageItem& list, const PageRecord& page, const ControlRecord& control) {
  PageItem& row = AppendRowItem(list, control);
  row.layout = LayoutOfRow(control);
  // Such a row holds the line alone. Returning here keeps the prompt from being shown as text.
  if (control.type == ControlType::Text && QuestionPromptText(control) == kSeparatorPrompt) {
    AppendItem(row, Item(WidgetType::Separator, FormLayout::Separator));
    return;
  }

  const bool small_text = IsSetupForm(page, FormId::SmallText);
  if (control.type == ControlType::Ref)
    AppendItem(row, Item(WidgetType::Image, FormLayout::LinkArrow));
  PageItem& prompt = AppendPrompt(row, control, small_text);
  AppendLiveValues(row, prompt, page, control);
  AppendValue(row, control, small_text);
}

void AppendFormRows(PageItem& list, const PageRecord& page) {
  // GetPageControl returns null past the last control, which ends the loop.
  for (size_t i = 0; const ControlRecord* control = GetPageControl(page.page_number, i); ++i) {
    // One control stands for a group of repeated rows here, so BuildControlRows makes them in
    // place of a single question row.
    if (GetSpecialControlParameter(*control) == kEveryElement) {
      BuildControlRows(list, *control);
    } else if (HasRow(*control)) {
      AppendQuestionRow(list, page, *control);
    }
  }
}

void BuildFavoriteTabRows(PageItem& list) {
  for (const ControlRecord& question : FavoriteQuestions()) {
    // The question's own page is passed, not that of the favourites, because small text and live
    // values depend on it.
    AppendQuestionRow(list, *GetPageRecord(question.page_number), question);
  }
}

Ref<PageItem> MakeFormItem(const PageItemTemplate& row, const PageRecord& page) {
  Ref<PageItem> item = MakeItem(row);
  // FindForm finds a page by this number, and GotoParentForm reads it from the back button to
  // learn which form to leave.
  item->record->page_number = page.page_number;
  item->record->form_id = page.form_id;
  return item;
}

}  // namespace

// CanBeFavorite asks this too, so a type excluded here can't be a favourite either.
bool HasRow(const ControlRecord& control) {
  return control.type != ControlType::None && control.type != ControlType::Rule &&
         !control.IsCheckRow();
}

Ref<PageItem> BuildFormPage(const PageRecord& page) {
  Ref<PageItem> form_page =
      MakeFormItem(Item(WidgetType::Page, FormLayout::Page).As(ItemType::FormPage), page);
  // Keys that no row takes are for the root of Advanced Mode alone.
  form_page->focusable = false;
  AppendItem(*form_page, Item(WidgetType::Image, FormLayout::Background));
  PageItem& list = AppendChildItem(
      *form_page,
      MakeFormItem(Item(WidgetType::VerticalList, FormLayout::RowList).As(ItemType::FormContainer),
                   page));

  if (IsSetupForm(page, FormId::Favorites)) {
    BuildFavoriteTabRows(list);
  } else {
    AppendFormRows(list, page);
  }
  // Comes after the rows, since AppendPrompt and FitPromptToLiveValues still change layout ids
  // while these are built.
  ApplyLayoutProperties(*form_page, QuestionRowLayouts());
  return form_page;
}

// Must be called once for a page, as each call adds another header. Top-level pages have no form
// to go back to and get none.
void AddSubmenuHeader(PageItem& form_page) {
  const PageRecord* page = GetPageRecord(form_page.record->page_number);
  PageItem* list = FindFormContainer(form_page);
  if (!page || !list || IsTopLevelPage(*page)) return;

  PageItem& header = AppendItem(*list, Item(WidgetType::Tile, RowLayout::SubmenuHeader));
  AppendItem(header, Item(WidgetType::Image, FormLayout::BackArrow));
  AppendChildItem(header, MakeFormItem(Item(WidgetType::Button, FormLayout::BackButton)
                                           .As(ItemType::BackButton)
                                           .Calls(GotoParentForm),
                                       *page));
  // BuildFormPage applied the layouts before the header existed, so the header needs its own pass.
  ApplyLayoutProperties(header, QuestionRowLayouts());
  // The header was appended last. The rotation turns rows A, B, header into header, A, B and keeps
  // the order of the others.
  std::rotate(list->children.begin(), list->children.end() - 1, list->children.end());
}
