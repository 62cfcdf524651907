// The scrolling column of rows that forms and other lists are made of. The keys move the focus
// from row to row and keep it in sight; at the ends of the list it stays.
#pragma once

#include "widgets/containers/list_container.h"

class CVerticalListContainer : public CListContainer {
 public:
  static constexpr char kTag[] = "CVerticalListContainer";

  explicit CVerticalListContainer(CView* parent);

  // The first, or going backward the last, row that is not hidden.
  CView* FirstVisibleRow(Direction direction = Direction::Forward) const;

  void ApplyProperties(const PropertyList& properties) override;
  // ScrollToLastRow shows and highlights the last row but leaves the focus where it is.
  bool OnKey(ControlAction action) override;
  void OnMessage(ViewMessage message) override;

 private:
  void Step(Direction direction);
  // Scrolls to the end of the list that lies in `direction`; returns the focusable view nearest it.
  CView* ScrollToEnd(Direction direction);
  void AnnounceLastRow();
  int PageUpDistance() const;
  int PageDownDistance() const;
  void ScrollPage(int pixels);
  void RevealFocusedView();
};
