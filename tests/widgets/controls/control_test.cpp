#include "tests/widgets/controls/control_test.h"

#include "platform/base/protocols.h"
#include "widgets/controls/on_screen_keyboard.h"

namespace {

constexpr uint16_t kFirstCursorImage = 2560;
constexpr UserId kUserId = 0x1000;

decltype(ImageResourceProtocol::GetImage) get_board_image;

Status EFIAPI GetPlainImage(const Guid* set, uint16_t id, const void** data, size_t* size) {
  if (id >= kFirstCursorImage) return get_board_image(set, id, data, size);
  // A BMP file of one pixel.
  static Bytes file;
  file = {'B', 'M'};
  for (const uint32_t word :
       {58u, 0u, 54u, 40u, 1u, 1u, 24u << 16 | 1, 0u, 4u, 0u, 0u, 0u, 0u, ColorOfImage(id)}) {
    AppendValue(file, word);
  }
  *data = file.data();
  *size = file.size();
  return Status::Success;
}

}  // namespace

ControlTest::ControlTest() {
  FrontEnd() = {};
  efi::Handle handle = LocateHandles(ImageResourceProtocol::kGuid).at(0);
  const auto* board = HandleProtocol<ImageResourceProtocol>(handle);
  pictures_ = *board;
  get_board_image = std::exchange(pictures_.GetImage, GetPlainImage);
  UninstallProtocol(handle, *board);
  firmware.handles.Add(pictures_);
  MoveTo({1000, 740});
}

ControlTest::~ControlTest() {
  ReleaseOnScreenKeyboard();
}

void ControlTest::Bind(CControl& control, const Rect& frame, const PropertyList& properties) {
  PropertyList all{{PropertyId::X, frame.left},
                   {PropertyId::Y, frame.top},
                   {PropertyId::Width, frame.Width()},
                   {PropertyId::Height, frame.Height()},
                   {PropertyId::FontSize, 15},
                   {PropertyId::TextColor, kWhite},
                   {PropertyId::FocusedTextColor, kAccent},
                   {PropertyId::DisabledTextColor, kDimmed}};
  all.insert(all.end(), properties.begin(), properties.end());
  control.SetUserId(kUserId);
  control.ApplyProperties(all);
  control.SetCallback([this](UserId, WidgetReport report, ByteView value) {
    const Event event{report, ToVector(value)};
    events.push_back(event);
    return answer ? answer(event) : Status::Success;
  });
}

void ControlTest::Refresh(CControl& control, ValueType type, Bytes value,
                          std::unique_ptr<ControlDataRecord> data) {
  if (data) {
    control.SetDataKind(data->kind);
    control.SetControlData(std::move(data));
  }
  control.SetValueType(type);
  control.SetValue(std::move(value));
  Enable(control);
}

void ControlTest::Enable(CControl& control) {
  control.SetFocusable(true);
  control.SetState(ControlState::Normal);
  control.RegisterFocus();
}

void ControlTest::Focus(const CControl& control) {
  runtime->input.BroadcastSetFocus(control.GetView());
  Paint();
}

ControlTest::Numbers ControlTest::TakeCommits() {
  Numbers numbers;
  for (const Event& event : TakeEvents()) {
    if (event.code == WidgetEvent::Commit) numbers.push_back(LoadUnsigned(event.value));
  }
  return numbers;
}

Color ControlTest::CornerOf(const CControl& control) {
  Paint();
  return PixelAt(control.GetView()->GetAbsX() + 1, control.GetView()->GetAbsY() + 1);
}

bool ControlTest::Shows(const CControl& control, Color color) {
  Paint();
  return CountPixels(control.GetView()->GetBounds(), color) > 0;
}
