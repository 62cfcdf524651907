#include "frontend/dialogs/progress_dialog.h"

#include <algorithm>
#include <optional>

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/modal_dialog.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/pointer_source.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/format.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"
#include "platform/protocols/mouse_driver.h"
#include "widgets/controls/progress_bar.h"

namespace {

constexpr uint32_t kComplete = 100;
constexpr size_t kMaxDots = 3;
constexpr int kKeptRequestPollMs = 10;

enum class Progress { Root = 1, Veil, Band, Title, Text, Percent, Bar };

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Progress::Root),
    Item(WidgetType::Image, Progress::Veil).In(Progress::Root),
    Item(WidgetType::Image, Progress::Band).In(Progress::Root),
    Item(WidgetType::Label, Progress::Title).In(Progress::Root),
    Item(WidgetType::Label, Progress::Text).In(Progress::Root),
    Item(WidgetType::Label, Progress::Percent).In(Progress::Root),
    Item(WidgetType::ProgressBar, Progress::Bar).In(Progress::Root).As(ItemType::SelfUpdated),
};

constexpr LayoutGroup kLayout[] = {
    {Progress::Root, {FullScreen()}},
    {Progress::Veil, {Style(kDialogVeil)}},
    {Progress::Band, {Style(kDialogBand)}},
    {Progress::Title, {Style(kDialogTitle), Y(254)}},
    {Progress::Text, {Style(kDialogText), Y(304)}},
    {Progress::Percent, {Style(kDialogText), Position(300, 404), Width(400)}},
    {Progress::Bar, {Bounds(300, 450, 400, 30)}},
};

struct ProgressRequest {
  ProgressBoxOperation operation;
  std::u16string title;
  std::u16string text;
  uint64_t percent;
};

struct ProgressState {
  Ref<PageItem> page;
  // The latest call that has not been drawn. Notifications write it.
  std::optional<ProgressRequest> request;
  size_t dots = 0;
  bool drawing = false;
  // No loop has run since the dialog was last drawn: its job has the processor, and a notification
  // interrupts nothing of ours.
  bool job_is_running = false;
};

ProgressState& State() {
  return RunState<ProgressState>();
}

std::optional<ProgressRequest> ExchangeRequest(std::optional<ProgressRequest> request) {
  const RaisedTpl undisturbed(efi::Tpl::Notify);
  return std::exchange(State().request, std::move(request));
}

// A job that calls itself complete and goes on is shown as nearly so, with moving dots.
std::u16string NextPercentText(uint64_t percent) {
  std::u16string text = Format(u"%s %d%%", EngineString(StringId::ProgressPercent),
                               std::min<uint64_t>(percent, kComplete - 1));
  if (percent < kComplete) return text;
  size_t& dots = State().dots;
  text.append(dots, u'.');
  dots = (dots + 1) % (kMaxDots + 1);
  return text;
}

void ShowPointer(bool shown) {
  MouseDriverProtocol& mouse = SetupRun::Current()->Mouse();
  mouse.SetMode(&mouse, shown ? kPointerModeSetup : kPointerModeOff);
  if (CView* cursor = CScreenManager::GetInstance().cursor.Get()) cursor->SetVisible(shown);
}

void ShowProgressDialog(const ProgressRequest& request) {
  PageItem& page = *State().page;
  if (request.operation == ProgressBoxOperation::Close) {
    DestroyItemWidgets(page);
    ShowPointer(true);
    return ReturnToCurrentPage();
  }

  const bool is_update = request.operation == ProgressBoxOperation::Update;
  if (!page.View()) ShowPointer(false);
  SetItemText(*FindItemByCode(page, Progress::Title), request.title);
  SetItemText(*FindItemByCode(page, Progress::Text), request.text);
  SetItemText(*FindItemByCode(page, Progress::Percent),
              is_update ? NextPercentText(request.percent) : u"");
  ShowPage(&page);
  if (auto* bar = FindItemByCode(page, Progress::Bar)->WidgetAs<CProgressBar>()) {
    bar->SetValue(NumberValue(std::min<uint64_t>(request.percent, kComplete)), kComplete);
  }
}

void DrawKeptRequest() {
  ProgressState& state = State();
  if (state.drawing) return;
  state.job_is_running = false;
  if (const auto request = ExchangeRequest(std::nullopt)) ShowProgressDialog(*request);
}

void DrawNow(const ProgressRequest& request) {
  ProgressState& state = State();
  const ScopedValue drawing(state.drawing, true);
  state.job_is_running = request.operation != ProgressBoxOperation::Close;
  ExchangeRequest(std::nullopt);
  ShowProgressDialog(request);
  if (!state.job_is_running) return;
  // A notification may paint, but keys and clicks are not its business.
  if (CurrentTpl() != efi::Tpl::Application) return CInputManager::GetInstance().Paint();

  const ScopedValue open(Dialog().open, true);
  CInputManager::GetInstance().left_held = false;
  RunSinglePass();
}

bool MayDrawNow() {
  const ProgressState& state = State();
  if (state.drawing) return false;
  return CurrentTpl() == efi::Tpl::Application || (state.job_is_running && IsPageShown(state.page));
}

}  // namespace

void BuildProgressDialog() {
  State().page = BuildItemTree(kItems, kLayout);
  if (!CInputManager::GetInstance().AddPeriodicHandler(kKeptRequestPollMs, DrawKeptRequest))
    Panic("no slot for the progress box's timer");
}

Status EFIAPI ShowProgress(ProgressBoxOperation operation, const char16_t* title,
                           const char16_t* text, const char16_t*, uint64_t percent, void** box,
                           HotKeyRecord*) {
  if (!SystemTable().console_out) return Status::NotReady;
  if (operation < ProgressBoxOperation::Open || operation > ProgressBoxOperation::Close) {
    return Status::Success;
  }
  if (operation == ProgressBoxOperation::Update && !box) return Status::Unsupported;

  ProgressRequest request{operation, std::u16string(TextOrEmpty(title)),
                          std::u16string(TextOrEmpty(text)), percent};
  if (MayDrawNow()) {
    DrawNow(request);
  } else {
    ExchangeRequest(std::move(request));
  }
  return Status::Success;
}
