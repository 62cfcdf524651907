// The node of the retained view tree: links, geometry, drawing flags and the cached rendering.
// Drawing and input go to an optional delegate. A parent owns its children, and a view owns its
// delegate, its layout and its listeners. The compositor of gfx/render puts a subtree on the
// screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/canvas/blur.h"
#include "gfx/canvas/geometry.h"
#include "gfx/images/image.h"
#include "gfx/images/image_reference.h"
#include "gfx/view/layout.h"
#include "gfx/view/view_delegate.h"
#include "gfx/view/view_listener.h"
#include "platform/base/bytes.h"
#include "platform/base/ref.h"

class CRenderSurface;
class ViewRendering;

// Start and End keep the view's margin from the parent's edge.
enum class Alignment : uint8_t { Start = 0, Center = 1, End = 2, None = 3 };

// Four rows (red, green, blue, alpha) of four factors and an offset from 0 to 255.
using ColorMatrix = std::array<float, 20>;

class CView : public RefCounted {
 public:
  // A plain view as the last child of `parent`, which owns it. The parent's layout is not told:
  // see ChildAdded.
  static CView* Create(CView* parent);

  // A view without a parent, for MakeRef.
  CView();
  ~CView() override;

  // The tree. The last child is the topmost. Removing and re-stacking repaint nothing by
  // themselves: the caller invalidates.
  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_.Get(); }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_.Get(); }
  CView* GetPrevSibling() const { return prev_sibling_; }
  bool IsDescendantOf(const CView* ancestor) const;
  CView* AddChild(CView* child);
  // Tells the layout about a new child.
  void ChildAdded(CView* child);
  // Destroys `child`, unless something else holds a reference to it.
  void RemoveChild(CView* child);
  void BringChildToFront(CView* child);
  void SendChildToBack(CView* child);
  void BringToFront();
  void SendToBack();
  // Moves these children to the end of the list, in this order. Notifies nobody.
  void ReorderChildren(std::span<CView* const> children);
  CView* FindById(int id);

  CViewDelegate* GetDelegate() const { return delegate_.Get(); }
  void SetDelegate(CViewDelegate* delegate);
  // The delegate when it is a control, else null.
  CControl* GetControl() const { return delegate_ ? delegate_->AsControl() : nullptr; }

  // Geometry. The setters repaint, notify and run the parent's layout.
  int GetX() const { return position_.x; }
  int GetY() const { return position_.y; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  int GetAbsX() const { return absolute_.x; }
  int GetAbsY() const { return absolute_.y; }
  int GetRelativeX(const CView* other) const { return other->absolute_.x - absolute_.x; }
  int GetRelativeY(const CView* other) const { return other->absolute_.y - absolute_.y; }
  Rect GetBounds() const { return Rect::FromSize(absolute_.x, absolute_.y, width_, height_); }
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(x, y); }
  bool IntersectsScreen() const;
  // The nearest ancestor that clips its children, else the root view.
  CView* GetClipAncestor() const;
  void ScrollIntoClip();
  // The topmost visible view under a screen point. With `input_only`, descendants count only when
  // they accept input.
  CView* HitTest(int x, int y, bool input_only);

  // Layout.
  CLayout* GetLayout() const { return layout_.Get(); }
  // Stores the layout and runs it once.
  CLayout* SetLayout(Ref<CLayout> layout);
  void FitToChildren();
  void ChildGeometryChanged(bool relayout);
  void NotifyLayoutChanged();

  // Listeners. `mask` and `change` are ViewChange bits.
  CViewListener* AddListener(Ref<CViewListener> listener, uint32_t mask);
  // The same with a new listener that runs `action` while the view `owner` lives.
  CViewListener* AddListener(CView* owner, uint32_t mask, std::function<void()> action);
  void RemoveListener(CViewListener* listener);
  void NotifyListeners(uint32_t change);

  // Messages.
  void SendMessage(ViewMessage message);
  void BroadcastMessage(ViewMessage message);
  // Reaches the nearest ancestor that has a delegate, and no other.
  void PostMessageToAncestors(ViewMessage message);

  // The focus and selection chains. The searches begin at `start`, go on through its siblings, and
  // descend into the current child first.
  CView* FindNextFocusable(CView* start) const;
  CView* FindPrevFocusable(CView* start) const;
  // The child through which the focus was last reached.
  CView* GetCurrentChild() const { return current_child_.Get(); }
  void SetCurrentChild(CView* child) { current_child_ = child; }
  void UpdateSelection();

  // Input, handed to the delegate. Without one, down, up, move and leave go to the parent.
  bool OnKey(ControlAction action);
  void Focus();
  void Blur();
  void OnMouseDown(const PointerEvent& event);
  void OnMouseUp(const PointerEvent& event);
  void OnMouseUpOutside(const PointerEvent& event);
  void OnMouseMove(const PointerEvent& event);
  void OnMouseLeave(const PointerEvent& event);
  void OnClick(const PointerEvent& event);
  void OnMiddleButton(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  void OnPointerNotify();
  void OnTimer(uint32_t parameter);
  int QueryDelegateA() { return delegate_ ? delegate_->QueryDelegateA() : 0; }
  int QueryDelegateB() { return delegate_ ? delegate_->QueryDelegateB() : 0; }
  void NotifyDelegateA();
  void NotifyDelegateB();

  // Rendering. A request sets a flag, and one step alone clears it once its work is done:
  // - dirty: set by RequestUpdate, MarkDirty and dropping the rendering. The layout pass (Update)
  //   clears it and passes it on as an outdated rendering, invalidating the view's area and caches.
  // - outdated: set by the layout pass. The drawing phase (DrawOwnContent) clears it, and dirty
  //   with it, when it draws the view's own surface; LockPixels clears it for pixels written
  //   directly. The compositor runs the drawing phase only for a view that shows, so a covered
  //   view costs nothing until it shows.
  // - cache valid: cleared by InvalidateCache. Compositing sets it when it rebuilds the cache.

  // Has the view's area of the screen composited again.
  void Invalidate();
  // Has the view's own content drawn again.
  void RequestUpdate();
  void MarkDirty();
  bool IsDirty() const { return dirty_; }
  // The layout pass over the subtree.
  void Update();
  void InvalidateCache() { cache_valid_ = false; }
  void ReleaseSurfaces();
  // Releases the surfaces of the subtree when the answer is yes.
  bool IsOffScreen();
  // Null when the view is not drawn, or is drawn without pixels of its own.
  CRenderSurface* GetSurface() const;
  // The premultiplied pixels of the whole view, for direct writing; empty without memory.
  std::span<uint32_t> LockPixels();

  // The image is stretched over the view while ShowImage is set. It is decoded on first need.
  void SetImage(const ImageReference& reference);
  void SetImageById(const Guid& set, uint16_t id) { SetImage({set, id}); }
  void SetImageByPath(std::string_view path);
  // `pixels` has the view's size; see CImageCache::GetImageFromPixels.
  void SetImageFromPixels(ByteView pixels, const Guid& key);
  const Image* GetImage();
  int GetImageWidth() { return GetImage() ? GetImage()->Width() : 0; }
  int GetImageHeight() { return GetImage() ? GetImage()->Height() : 0; }

  // Properties whose setters repaint or re-arrange.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees);
  int GetPivotX() const { return pivot_.x; }
  void SetPivotX(int x);
  int GetPivotY() const { return pivot_.y; }
  void SetPivotY(int y);
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;
  Color GetBackgroundColor() const { return background_color_; }
  void SetBackgroundColor(Color color);
  Color GetTextColor() const { return text_color_; }
  void SetTextColor(Color color);
  bool GetCacheAsBitmap() const { return cache_as_bitmap_; }
  void SetCacheAsBitmap(bool on);
  bool GetClipChildren() const { return clip_children_; }
  void SetClipChildren(bool on);
  bool GetShadow() const { return shadow_; }
  void SetShadow(bool on);
  bool GetBorder() const { return border_; }
  void SetBorder(bool on);
  bool GetFill() const { return fill_; }
  void SetFill(bool on);
  bool GetShowImage() const { return show_image_; }
  void SetShowImage(bool on);
  Alignment GetHAlign() const { return h_align_; }
  void SetHAlign(Alignment alignment);
  Alignment GetVAlign() const { return v_align_; }
  void SetVAlign(Alignment alignment);
  bool GetVisible() const { return visible_; }
  // Hiding leaves the view's pixels on the screen until their area is invalidated.
  void SetVisible(bool visible);
  // The view from which x and y are measured: the parent, unless it hands out a child origin.
  CView* GetOrigin() const { return origin_.Get(); }
  void SetOrigin(CView* origin);
  bool GetOutsetEnabled() const { return outset_enabled_; }
  void SetOutsetEnabled(bool on);
  // Pixels added on each side of the area that Invalidate repaints.
  int GetOutset() const { return outset_; }
  void SetOutset(int pixels);
  float GetAuxValue() const { return aux_value_; }
  void SetAuxValue(float value);
  float GetScale() const { return scale_; }
  void SetScale(float scale);
  bool GetBlurBehind() const { return blur_behind_; }
  void SetBlurBehind(bool on);

  // Properties that are only stored.
  const ColorMatrix* GetColorMatrix() const { return color_matrix_.get(); }
  void SetColorMatrix(const ColorMatrix& matrix);
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  bool GetFocusable() const { return focusable_; }
  void SetFocusable(bool on) { focusable_ = on; }
  // Keys go to the view that follows this one in the focus order.
  bool GetForwardKeys() const { return forward_keys_; }
  void SetForwardKeys(bool on) { forward_keys_ = on; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // Whether the pointer can hit the view.
  bool GetAcceptsInput() const { return accepts_input_; }
  void SetAcceptsInput(bool on) { accepts_input_ = on; }
  // Without content a view draws nothing of its own. Setting a colour or showing an image sets it.
  bool GetHasContent() const { return has_content_; }
  void SetHasContent(bool on) { has_content_ = on; }
  // A promise that the content leaves no pixel translucent.
  bool GetOpaque() const { return opaque_; }
  void SetOpaque(bool on) { opaque_ = on; }
  // Layouts skip a pinned view, and its moves do not run them.
  bool GetPinned() const { return pinned_; }
  void SetPinned(bool on) { pinned_ = on; }
  int GetMarginX() const { return margin_x_; }
  void SetMarginX(int pixels) { margin_x_ = pixels; }
  int GetMarginY() const { return margin_y_; }
  void SetMarginY(int pixels) { margin_y_ = pixels; }
  bool GetAutoSize() const { return auto_size_; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  bool GetAutoWidth() const { return auto_width_; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  bool GetAutoHeight() const { return auto_height_; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  // Both are added to the width that FitToChildren finds.
  int GetExtraWidthA() const { return extra_width_a_; }
  void SetExtraWidthA(int pixels) { extra_width_a_ = pixels; }
  int GetExtraWidthB() const { return extra_width_b_; }
  void SetExtraWidthB(int pixels) { extra_width_b_ = pixels; }
  bool GetKeepInClip() const { return keep_in_clip_; }
  void SetKeepInClip(bool on) { keep_in_clip_ = on; }
  bool GetIgnoreChildOrigin() const { return ignore_child_origin_; }
  void SetIgnoreChildOrigin(bool on) { ignore_child_origin_ = on; }
  BlurStyle GetBlurStyle() const { return blur_style_; }
  void SetBlurStyle(BlurStyle style) { blur_style_ = style; }
  bool GetColorMatrixEnabled() const { return color_matrix_enabled_; }
  void SetColorMatrixEnabled(bool on) { color_matrix_enabled_ = on; }
  // The content is drawn over the previous pixels.
  bool GetPreserveSurface() const { return preserve_surface_; }
  void SetPreserveSurface(bool on) { preserve_surface_ = on; }
  bool GetSelectionHost() const { return selection_host_; }
  void SetSelectionHost(bool on) { selection_host_ = on; }
  bool GetSelected() const { return selected_; }
  void SetSelected(bool on) { selected_ = on; }
  // For the owner's use.
  bool GetAuxFlagA() const { return aux_flag_a_; }
  void SetAuxFlagA(bool on) { aux_flag_a_ = on; }
  bool GetAuxFlagB() const { return aux_flag_b_; }
  void SetAuxFlagB(bool on) { aux_flag_b_ = on; }
  CView* GetChildOrigin() const { return child_origin_.Get(); }
  void SetChildOrigin(CView* origin) { child_origin_ = origin; }
  CView* GetSelectedView() const { return selected_view_.Get(); }
  void SetSelectedView(CView* view) { selected_view_ = view; }

 private:
  friend class Compositor;

  struct ListenerEntry {
    Ref<CViewListener> listener;
    uint32_t mask;
  };

  void SetParent(CView* parent);
  void LinkAsLast(Ref<CView> child);
  Ref<CView> Unlink(CView* child);
  void Move(int Point::* axis, int value, uint32_t change, void (CViewDelegate::*notify)());
  void Resize(int CView::* extent, int value, uint32_t change, void (CViewDelegate::*notify)());
  // Returns whether the view moved on the screen.
  bool UpdateAbsolutePosition();
  void ApplyAlignment();
  void RunLayout();
  void DeliverOrBubble(void (CViewDelegate::*operation)(const PointerEvent&),
                       const PointerEvent& event);
  void InvalidateCaches();
  void SetDrawingFlag(bool& flag, bool on);
  template <typename T>
  void SetPlacement(T& field, T value);
  void DropRendering();
  // The drawing phase: when the rendering is outdated, lets the delegate draw and makes the view's
  // own surface from it. The compositor runs it before it paints the surface.
  void DrawOwnContent();
  void SetDecodedImage(Ref<Image> image);
  // The product of the alphas from this view up to, but without, `ancestor`.
  uint8_t GetAlphaBelow(const CView* ancestor) const;

  CView* parent_ = nullptr;
  Ref<CView> first_child_;
  CView* last_child_ = nullptr;
  Ref<CView> next_sibling_;
  CView* prev_sibling_ = nullptr;
  Weak<CView> origin_;
  Weak<CView> child_origin_;
  Weak<CView> current_child_;
  Weak<CView> selected_view_;

  Ref<CViewDelegate> delegate_;
  Ref<CLayout> layout_;
  std::vector<ListenerEntry> listeners_;

  // Set while the view has something to show, although its pixels may not be made yet.
  std::unique_ptr<ViewRendering> rendering_;
  std::unique_ptr<CRenderSurface> cache_;
  Ref<Image> image_;
  std::optional<ImageReference> undecoded_image_;
  std::unique_ptr<ColorMatrix> color_matrix_;
  // For both, see "Rendering" above.
  bool dirty_ = false;
  bool cache_valid_ = false;
  // Spares the layout pass the walk through a hidden subtree.
  bool subtree_released_ = false;

  Point position_;
  Point absolute_;
  int width_ = 0;
  int height_ = 0;
  int rotation_ = 0;
  Point pivot_;
  int outset_ = 0;
  float scale_ = 1.0f;
  float aux_value_ = 0.0f;
  Color background_color_ = kTransparent;
  Color text_color_ = kTransparent;
  uint8_t alpha_ = kOpaqueAlpha;
  Alignment h_align_ = Alignment::None;
  Alignment v_align_ = Alignment::None;
  bool visible_ = true;
  bool clip_children_ = false;
  bool cache_as_bitmap_ = false;
  bool shadow_ = false;
  bool border_ = true;
  bool fill_ = true;
  bool show_image_ = false;
  bool outset_enabled_ = false;
  bool blur_behind_ = false;

  int id_ = 0;
  bool focusable_ = false;
  bool forward_keys_ = false;
  bool enabled_ = false;
  bool accepts_input_ = false;
  bool has_content_ = false;
  bool opaque_ = false;
  bool pinned_ = false;
  int margin_x_ = 0;
  int margin_y_ = 0;
  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  int extra_width_a_ = 0;
  int extra_width_b_ = 0;
  bool keep_in_clip_ = false;
  bool ignore_child_origin_ = false;
  BlurStyle blur_style_ = BlurStyle::Normal;
  bool color_matrix_enabled_ = false;
  bool preserve_surface_ = false;
  bool selection_host_ = false;
  bool selected_ = false;
  bool aux_flag_a_ = false;
  bool aux_flag_b_ = false;
};

// Holds a view and all its ancestors, and so their delegates, across a call that may rebuild the
// page they are on. Input, timers, animations and listeners all deliver under one.
class KeepAlive {
 public:
  explicit KeepAlive(CView* view);

 private:
  std::vector<Ref<CView>> chain_;
};
