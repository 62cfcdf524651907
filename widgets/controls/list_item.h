// The rows of a list box, and the same row as a widget of its own.
#pragma once

#include <functional>

#include "widgets/controls/label.h"

// Its focus is only a look, which its list gives and takes.
class CListItemBase : public CLabel {
 public:
  CListItemBase(CView* parent, int width);

  // `handler` runs when the row is activated.
  void SetItemHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  void Activate() override;
  void ApplyProperties(const PropertyList& properties) override;
  void OnClick(const PointerEvent&) override { ActivateOnClick(); }
  void OnFocus() override;
  void OnBlur() override;

 private:
  std::function<void()> handler_;
};

// As wide as its parent. While interactive it sends Commit without a value.
class CListItem : public CListItemBase {
 public:
  explicit CListItem(CView* parent);

  bool OnKey(ControlAction action) override {
    return action != ControlAction::Next && ActivateOnEnter(action);
  }
  void OnFocus() override { CLabel::OnFocus(); }
  void OnBlur() override { CLabel::OnBlur(); }

 private:
  void EmitActivate() { Report(WidgetEvent::Commit); }
};
