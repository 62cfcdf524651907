// An image with a short title over it. The value is the title's text, whatever its type.
#pragma once

#include "widgets/controls/image.h"

class CLabeledImage : public CImage {
 public:
  explicit CLabeledImage(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  void SetValue(Bytes value) override;

  CTextLabel& TextLabel() const { return *title_; }

 private:
  static constexpr Point kCentered{-1, -1};

  CTextLabel* title_;
  Point title_position_ = kCentered;
};
