// The base of every widget: what binds it to a setup value (state, user id, callback, value,
// control data), its style, its place in the focus order, and animated scrolling.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>

#include "gfx/control/control_style.h"
#include "gfx/control/item_property.h"
#include "gfx/control/widget.h"
#include "gfx/input/focus_manager.h"
#include "gfx/time/animator.h"
#include "platform/base/bytes.h"
#include "platform/base/keys.h"
#include "platform/uefi/status.h"

// Set by a control that gains the focus. Each container that passes FocusGained on puts its own
// view here first, so that the next one knows through which child the message came. A run has one.
struct FocusTrail {
  Weak<CView> view;
};

// The current run's.
Weak<CView>& FocusedView();

// The widget library defines the enumerators.
enum class ValueType : uint32_t;
enum class DataKind : uint32_t;
enum class WidgetEvent : uint32_t;

// The base of the widget library's ranges and option lists.
struct ControlData {
  virtual ~ControlData() = default;
};

enum class ControlState : uint32_t { Normal = 0, Disabled = 1, Hidden = 2 };

// The application's identity of a control. 0 and all ones mean none.
using UserId = uint64_t;
constexpr bool IsValidUserId(UserId id) {
  return id != 0 && id != ~UserId{0};
}

// What a control tells its callback: one of the widget library's events, or a key that it left to
// its owner. A key is never taken for an event, whatever the number of its action.
class WidgetReport {
 public:
  constexpr WidgetReport(WidgetEvent event) : what_(event) {}
  static constexpr WidgetReport ForKey(ControlAction key) { return WidgetReport(key); }

  // Nothing for a key.
  constexpr std::optional<WidgetEvent> Event() const {
    if (const WidgetEvent* event = std::get_if<WidgetEvent>(&what_)) return *event;
    return std::nullopt;
  }
  // Nothing for an event.
  constexpr std::optional<ControlAction> Key() const {
    if (const ControlAction* key = std::get_if<ControlAction>(&what_)) return *key;
    return std::nullopt;
  }

  constexpr bool operator==(const WidgetReport&) const = default;

 private:
  constexpr explicit WidgetReport(ControlAction key) : what_(key) {}

  std::variant<WidgetEvent, ControlAction> what_;
};

// `value` is empty for a report without one, and holds only during the call.
using ControlCallback = std::function<Status(UserId user_id, WidgetReport report, ByteView value)>;

enum class ScrollAxis { Vertical = 0, Horizontal = 1 };
enum class ScrollAlignment { Start = 1, End = 2 };

// A subclass with an animation of its own gives its CAnimator an id other than 0, and passes the
// steps of id 0 on to CControl::OnAnimationStep.
class CControl : public CWidget, public CAnimationTarget {
 public:
  explicit CControl(CView* parent);
  ~CControl() override;

  virtual void Activate() {}
  // An override calls this first and then reads its own ids.
  virtual void ApplyProperties(const PropertyList& properties);
  // Takes the border and fill colours of the current visual state.
  virtual void UpdateVisualState();
  // The view under which child widgets are created; null when the control takes none.
  virtual CView* GetContent() { return nullptr; }

  virtual void SetUserId(UserId id) { user_id_ = id; }
  virtual void SetCallback(ControlCallback callback) { callback_ = std::move(callback); }
  virtual void SetValueType(ValueType type) { value_type_ = type; }
  virtual void SetDataKind(DataKind kind) { data_kind_ = kind; }
  virtual void SetValue(Bytes value) { value_ = std::move(value); }
  virtual void SetControlData(std::unique_ptr<ControlData> data) {
    control_data_ = std::move(data);
  }
  virtual void SetState(ControlState state);
  virtual void SetFocusable(bool focusable);
  // Lists a focusable view in the focus order, enabled when the state is Normal.
  virtual void RegisterFocus();

  UserId GetUserId() const { return user_id_; }
  const ControlCallback& GetCallback() const { return callback_; }
  ValueType GetValueType() const { return value_type_; }
  DataKind GetDataKind() const { return data_kind_; }
  const Bytes& GetValue() const { return value_; }
  ControlData* GetControlData() const { return control_data_.get(); }
  ControlState GetState() const { return state_; }
  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  bool IsSelected() const { return selected_; }
  // By the state, the hover and the focus; `greyed` is not consulted.
  VisualState GetVisualState() const;

  // A callback, a user id and a focusable view: what most events require.
  bool IsInteractive() const;
  // Calls the callback, if there is one, with a copy of `value`. The callback may set a new value
  // or remove the widget, which lives on until the key, click or tick being delivered returns.
  Status SendEvent(WidgetReport report, ByteView value = {});

  // Store the normal, the focused and the hovered face picture, without showing it.
  void SetImageA(const ImageReference& image) { StoreFace(VisualState::Normal, image); }
  void SetImageB(const ImageReference& image) { StoreFace(VisualState::Focused, image); }
  void SetImageC(const ImageReference& image) { StoreFace(VisualState::Hovered, image); }
  // The extra data of a control is the GUID of its font.
  void SetExtraData(const Guid& font) { style.font_guid = font; }

  // The key being dispatched.
  static char16_t GetKeyChar();
  static uint16_t GetKeyScanCode();
  // Null when `needs_key_codes` is set and the key did not come from the key-code protocol.
  static const KeyRecord* GetKeyData(bool needs_key_codes = false);

  // The operations of CFocusManager, on every key handler.
  static CView* NavigateFocus(FocusRequest request);
  static void ReorderFocus(std::span<CView* const> views);
  static void InsertFocusViews(CView* anchor, std::span<CView* const> views);
  static void RemoveFocusViews(CView* anchor, std::span<CView* const> views);

  // Moves `content` so that `child` lies `margin` pixels inside one end of `viewport`.
  void AnimateScrollToChild(CView* content, const CView* child, const CView* viewport, int margin,
                            ScrollAxis axis, ScrollAlignment alignment);
  // The same at once, and only vertically.
  void ScrollToChild(CView* content, const CView* child, const CView* viewport, int margin,
                     ScrollAlignment alignment);

  CControl* AsControl() override { return this; }
  void OnMouseMove(const PointerEvent& event) override;
  void OnMouseLeave(const PointerEvent& event) override;
  // Turns the navigation keys into messages to the nearest container.
  bool OnKey(ControlAction action) override;
  void OnFocus() override;
  void OnBlur() override;
  // Passes RevealFocus, FocusGained and FocusLost on upwards.
  void OnMessage(ViewMessage message) override;
  void UpdateSelectedFlag() override;
  void OnAnimationStep(uint32_t id, double value) override;

  ControlStyle style;
  // Set by some pages; the widgets that consult it look disabled but still work.
  bool greyed = false;

 protected:
  // Whether a state has a face picture of its own; set by the widgets that use them.
  PerVisualState<bool> has_face_;
  ControlState state_ = ControlState::Normal;
  bool hovered_ = false;
  bool focused_ = false;
  bool selected_ = false;
  Bytes value_;
  CAnimator scroll_animator_;

 private:
  void FreeStyleStrings();
  void ApplyToView(const ItemProperty& property);
  void StoreFace(VisualState state, const ImageReference& image);

  UserId user_id_ = 0;
  ControlCallback callback_;
  ValueType value_type_{};
  DataKind data_kind_{};
  std::unique_ptr<ControlData> control_data_;
  Weak<CView> scrolled_view_;
  Point scroll_start_;
  Point scroll_end_;
};
