// A framed window in the middle of the screen, with a title and optionally a legend.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "textui/objects/base_control.h"
#include "textui/objects/screen.h"

class BasePopup : public BaseControl {
 public:
  BasePopup() : BasePopup(MethodsOf<BasePopup>()) {}

  // Brings back the saved screen, if there is one.
  ~BasePopup() override;

  void SetTitle(std::u16string title) { title_ = std::move(title); }
  const std::u16string& title() const { return title_; }

  // Gives the title a bar of its own above the window, and the legend one below it.
  void UseTitleBar(std::u16string legend);

  // Remembers what is on the screen, unless the popup already holds an earlier picture.
  void SaveScreen();

  // Takes the popup out of the screen image without flushing, before it is drawn in another size.
  void Erase();

  // Chooses the position. Every Draw() does so too.
  void Center();

  Status OnDraw();

 protected:
  // The border, which is a cell on either side.
  static constexpr int kBorders = 2;

  explicit BasePopup(const ControlMethodTable& methods);

  // Draws the text in the middle of a row of the popup, with a blank on either side if they fit.
  void DrawCaption(std::u16string_view text, int row) const;

  bool title_left_aligned_ = false;

 private:
  int TitleBarRows() const;
  int LegendRows() const;
  void DrawWithTitleBar() const;
  void FormatPopupTitle(int row) const;

  std::u16string title_;
  std::u16string legend_;
  bool has_title_bar_ = false;
  std::unique_ptr<TextScreenImage> saved_screen_;
};
