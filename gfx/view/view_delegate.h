// The root of every object to which a view hands its drawing and input.
#pragma once

#include <cstdint>
#include <utility>

#include "gfx/view/pointer_event.h"
#include "gfx/view/view_message.h"
#include "platform/base/keys.h"
#include "platform/base/ref.h"

class CControl;
class CView;
class CWidget;
class SkCanvas;

// Identifies a class by the address of a constant: `static constexpr char kTag[] = "CFoo";`.
using ClassTag = const char*;

class CViewDelegate : public RefCounted {
 public:
  // Null once the view is gone, which only a holder of a Ref to the delegate, and the delegate's
  // destructor, can see.
  CView* GetView() const { return view_; }
  void SetView(CView* view) { view_ = view; }

  // Draws the view's own content, with (0, 0) at its top-left corner. Called after RequestUpdate,
  // but not before the view really shows: keep everything but drawing out of it.
  virtual void OnDraw(SkCanvas& /*canvas*/) {}

  // These bubble to the parent view.
  virtual void OnMouseDown(const PointerEvent& event);
  virtual void OnMouseUp(const PointerEvent& event);
  // For the focused view, when the left button is released after a press on another view.
  virtual void OnMouseUpOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnMiddleButton(const PointerEvent& event);
  virtual void OnMouseMove(const PointerEvent& event);
  virtual void OnMouseLeave(const PointerEvent& event);

  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerNotify() {}

  // Returns whether the key was handled.
  virtual bool OnKey(ControlAction /*action*/) { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}

  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(uint32_t /*parameter*/) {}
  virtual void OnMessage(ViewMessage /*message*/) {}
  virtual void UpdateSelectedFlag() {}

  // Two channels whose meaning a view's owner and its delegate agree on.
  virtual int QueryDelegateA() { return 0; }
  virtual void NotifyDelegateA() {}
  virtual int QueryDelegateB() { return 0; }
  virtual void NotifyDelegateB() {}

  void SetTag(ClassTag tag) { tag_ = tag; }
  ClassTag GetTag() const { return tag_; }
  bool IsKindOf(ClassTag tag) const { return tag_ && tag_ == tag; }

  // Checked downcasts: null when the object is of another class.
  virtual CWidget* AsWidget() { return nullptr; }
  virtual CControl* AsControl() { return nullptr; }
  template <typename T>
  T* As() {
    return IsKindOf(T::kTag) ? static_cast<T*>(this) : nullptr;
  }

 protected:
  // For constructors: makes a view under `parent`, becomes its delegate and tells the parent's
  // layout.
  void CreateView(CView* parent);

 private:
  void Bubble(void (CView::*operation)(const PointerEvent&), const PointerEvent& event);

  ClassTag tag_ = nullptr;
  CView* view_ = nullptr;
};

// Makes a delegate (a label, a widget) whose constructor creates its view under `parent`. The view
// owns the delegate and the parent owns the view, so the pointer holds while the view is in place.
template <typename T, typename... Args>
T* Create(CView* parent, Args&&... args) {
  return MakeRef<T>(parent, std::forward<Args>(args)...).Get();
}
