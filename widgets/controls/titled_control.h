// What buttons and value texts share: a title made from the value, an icon beside or above it, and
// a face picture and colours for each visual state.
#pragma once

#include <optional>
#include <string_view>

#include "widgets/controls/simple_control.h"

// The values of PropertyId::LayoutMode.
enum class TitleLayout : uint8_t { TextOnly = 0, IconLeft = 1, IconRight = 2, IconAbove = 3 };

class CTitledControl : public CSimpleControl {
 public:
  // The view that carries the face picture and the title.
  CView* GetContent() override { return text_view_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void UpdateSelectedFlag() override;

  CTextLabel& TextLabel() const { return *label_; }

 protected:
  struct Look {
    VisualState state;  // chooses the face picture
    VisualState icon;
    Color background;
    Color text;
    std::optional<Color> text_background;
  };

  explicit CTitledControl(CView* parent);

  // The steps of a subclass's ApplyProperties, after CControl's.
  void ApplyTitleProperty(const ItemProperty& property);
  void FinishProperties();

  // Shows the value's text; false when it has none.
  bool ShowTitleOfValue();
  void LayOutBesideIcon(std::u16string_view title);
  void LayOutAlone(std::u16string_view title);
  bool IsBesideIcon() const {
    return layout_ == TitleLayout::IconLeft || layout_ == TitleLayout::IconRight;
  }

  // Selected, but neither focused nor hovered.
  bool LooksSelected(VisualState state) const { return state == VisualState::Normal && selected_; }
  Look LookOf(VisualState state) const;
  void ApplyLook(const Look& look);

  CView* icon_view_;
  CView* text_view_;
  CTextLabel* label_;
  TitleLayout layout_ = TitleLayout::TextOnly;
  Color text_background_ = 0;

 private:
  static constexpr int kDefaultTextWidth = 200;

  bool HasIcon() const;
  void LayOutBelowIcon(std::u16string_view title);
  void GrowToTitle();

  int text_width_ = kDefaultTextWidth;
  Color focused_text_background_ = 0;
  uint8_t text_alpha_ = kOpaqueAlpha;
};
