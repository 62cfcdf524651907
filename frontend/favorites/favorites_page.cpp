/*
 * Shows a tree of setup's questions beside the user's list of favourites. A form button has
 * RebuildSetupTree fill the tree; choosing a question there appends a row through AddFavorite, and
 * activating a favourite's row either removes it or leads to its question. Changes go to the
 * entries first and then to the rows. The page is built anew on each opening and destroyed on
 * closing, so a handler must not touch its items after CloseFavoritesPage.
 */
#include "frontend/favorites/favorites_page.h"

#include "engine/base/model.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/favorites/artwork.h"
#include "frontend/favorites/favorites_tab.h"
#include "frontend/favorites/setup_tree.h"
#include "frontend/forms/artwork.h"
#include "frontend/forms/favorites.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/button_faces.h"
#include "frontend/items/item_content.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/containers/page_container.h"
#include "widgets/controls/value_text.h"

namespace {

// The codes name items as well as groups of kLayout. FormButton and Row can stand for many items,
// which are added while the program runs.
enum class Page {
  Root = 1,
  Background,
  Backdrop,
  Panels,
  TreeHeading,
  ListHeading,
  Forms,
  FormButton,
  Tree,
  TreeBar,
  PageUp,
  PageDown,
  ExpandAll,
  CollapseAll,  // The layout of ExpandAll while the tree is expanded.
  ExpandCaption,
  List,
  Row,
  ButtonBar,
  Recover,
  DeleteAll,
  Exit,
  HelpIcon,
  Help,
};

constexpr Color kFocusedRowColor = 0x55FFFFFF;
constexpr Color kHoveredRowColor = 0x33FFFFFF;

constexpr LayoutProperty kHeading[] = {Height(26), FontSize(18), TextColor(kAccentColor),
                                       Style(kCenteredLine)};

constexpr LayoutProperty kListRow[] = {
    FontSize(14),
    TextColor(kWhite),
    Style(kCenteredLine),
    {PropertyId::TextX, 8},
    {PropertyId::DisabledTextColor, kDisabledTextColor},
    {PropertyId::FocusedBackground, kFocusedRowColor},
    {PropertyId::HoveredBackground, kHoveredRowColor},
    {PropertyId::HoveredFocusedBackground, kFocusedRowColor},
};

// Three buttons of 126 at steps of 129 end at 258 + 126 = 384, the width of ButtonBar.
constexpr LayoutProperty kBarButton[] = {Style(kDialogButton), Extent(126, 35), FontSize(13)};

// ExpandAll and CollapseAll have the same bounds, because one button switches between the two
// groups and must not move.
constexpr LayoutGroup kLayout[] = {
    {Page::Root, {FullScreen(), {PropertyId::NavigationMode, NavigationMode::Regions}}},
    {Page::Background, {FullScreen(), Background(kBlack)}},
    {Page::Backdrop, {Bounds(0, 54, 1024, 649), FacePicture(FavoritesArt::Backdrop)}},
    {Page::Panels, {Bounds(14, 107, 994, 552), FacePicture(FavoritesArt::Panels)}},
    {Page::TreeHeading, {Position(14, 76), Width(598), Style(kHeading)}},
    {Page::ListHeading, {Position(624, 76), Width(382), Style(kHeading)}},

    {Page::Forms, {Bounds(17, 110, 123, 546), On(PropertyId::SelectionHost)}},
    {Page::FormButton,
     {Extent(123, 23), Style(kListRow), {PropertyId::SelectedTextColor, kAccentColor}}},
    {Page::Tree, {Bounds(148, 110, 459, 512)}},
    {Page::TreeBar, {Bounds(143, 626, 469, 31)}},
    {Page::PageUp, {Bounds(9, 3, 24, 24), Style(kButtonFaces<FavoritesArt::PageUp>)}},
    {Page::PageDown, {Bounds(48, 3, 24, 24), Style(kButtonFaces<FavoritesArt::PageDown>)}},
    {Page::ExpandAll, {Bounds(90, 3, 24, 24), Style(kButtonFaces<FavoritesArt::ExpandAll>)}},
    {Page::CollapseAll, {Bounds(90, 3, 24, 24), Style(kButtonFaces<FavoritesArt::CollapseAll>)}},
    {Page::ExpandCaption,
     {Bounds(120, 3, 300, 24), FontSize(12), TextColor(kSecondaryTextColor), Style(kCenteredLine)}},

    {Page::List, {Bounds(629, 110, 372, 386)}},
    {Page::Row,
     {Extent(362, 23),
      Style(kListRow),
      {PropertyId::TrailingImage, FavoritesArt::Remove},
      {PropertyId::HotTrailingImage, FavoritesArt::HotRemove}}},
    {Page::ButtonBar, {Bounds(623, 624, 384, 35)}},
    {Page::Recover, {Style(kBarButton), X(0)}},
    {Page::DeleteAll, {Style(kBarButton), X(129)}},
    {Page::Exit, {Style(kBarButton), X(258)}},
    {Page::HelpIcon, {Bounds(623, 515, 26, 26), FacePicture(AdvancedArt::Help)}},
    {Page::Help,
     {Position(657, 516), Width(349), FontSize(14), TextColor(kSecondaryTextColor),
      On(PropertyId::AutoHeight)}},
};

PageItem& Part(Page code) {
  return *FindItemByCode(*Pages().favorites, code);
}

// Destroys the page's items, so a caller copies what it still needs beforehand. The tab is
// refreshed to follow what was added or removed here.
void CloseFavoritesPage() {
  DestroyItemTree(Pages().favorites);
  ReturnToCurrentPage();
  RefreshFavoriteTab();
}

void OnRootKey(ItemRecord&, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Dismiss)) CloseFavoritesPage();
}

// Without a text, the pane tells how to use the page.
void ShowHelp(std::optional<std::u16string> text) {
  PageItem& help = Part(Page::Help);
  // An empty optional lets the string from kItems, SetupTreeHelp, show again.
  help.record->text = std::move(text);
  help.Raise(Dirty::Value);
  ProcessItemUpdates(help);
}

// If nothing in the area can take the focus, it stays where it was and the result is false.
bool FocusFirstIn(Page code) {
  CView* area = Part(code).View();
  CView* first = area->FindNextFocusable(area->GetFirstChild());
  if (first) CInputManager::GetInstance().BroadcastSetFocus(first);
  return first != nullptr;
}

// The list of favourites.

void RemoveFavoriteRow(PageItem& row) {
  RemoveFavoriteEntry(*row.record->control);
  PageItem& list = *row.parent;
  // The focus has to leave the row before its view is destroyed. Of rows A, B and C, removing B
  // focuses A, and removing A focuses B; removing the last one left sends the focus to the button
  // bar.
  CView* neighbor = list.View()->FindPrevFocusable(row.View()->GetPrevSibling());
  if (!neighbor) neighbor = list.View()->FindNextFocusable(row.View()->GetNextSibling());
  if (neighbor) {
    CInputManager::GetInstance().BroadcastSetFocus(neighbor);
  } else {
    FocusFirstIn(Page::ButtonBar);
  }
  // The widgets go while the item is still linked to the list, since unlinking may release the
  // item.
  DestroyItemWidgets(row);
  UnlinkChildItem(list, row);
}

void OnFavoriteRow(ItemRecord& row, const ItemEvent& event) {
  if (!event.Is(ItemEvent::Kind::Activate)) return;
  // The remove picture at the row's end reports itself through the event's value; other
  // activations open the question.
  if (ValueTextRequest{event.value} == ValueTextRequest::Remove)
    return RemoveFavoriteRow(*row.item);
  // A copy, since closing the page destroys the row that holds the question.
  const ControlRecord question = *row.control;
  CloseFavoritesPage();
  GotoQuestion(question);
}

// Adds the item without widgets: RebuildFavoriteList has them made for the whole list, AddFavorite
// for the single row.
PageItem& AppendFavoriteRow(const ControlRecord& question) {
  PageItem& row = AppendItem(
      Part(Page::List),
      Item(WidgetType::ValueText, Page::Row).As(ItemType::TreeItem).Calls(OnFavoriteRow));
  row.record->control = question;
  ApplyLayoutProperties(row, kLayout);
  return row;
}

void RebuildFavoriteList() {
  PageItem& list = Part(Page::List);
  UnlinkChildItems(list);
  for (const ControlRecord& question : FavoriteQuestions()) AppendFavoriteRow(question);
  list.Raise(Dirty::Rebuild);
  ProcessItemUpdates(list);
}

void OnRecoverDefault() {
  // The entries change first, because the rebuild reads them through FavoriteQuestions.
  RecoverDefaultFavorites();
  RebuildFavoriteList();
}

void OnDeleteAll() {
  DeleteAllFavorites();
  RebuildFavoriteList();
}

// The tree.

void AddFavorite(const ControlRecord& question) {
  // A refused question gets no row, which keeps the rows in step with the entries.
  if (!AddFavoriteEntry(question)) return;
  PageItem& row = AppendFavoriteRow(question);
  CreateItemWidgets(row);
  ProcessItemUpdates(row);
  // Lets waiting view updates through first, so that the scroll can reach the new row.
  CViewListenerList::GetInstance().Flush();
  Part(Page::List).Widget()->OnKey(ControlAction::ScrollToLastRow);
}

void OnSetupTreeItem(ItemRecord& node, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::FocusGained)) ShowHelp(QuestionHelpText(*node.control));
  if (event.Is(ItemEvent::Kind::Activate)) AddFavorite(*node.control);
}

// Makes the button and its caption offer the opposite of the tree's state.
void OfferExpandOrCollapse(bool expanded) {
  PageItem& button = Part(Page::ExpandAll);
  // The layout code doubles as the record of the tree's state; ExpandCollapseSetupTree reads it on
  // the next press.
  button.layout = expanded ? Page::CollapseAll : Page::ExpandAll;
  ApplyLayoutProperties(button, kLayout);
  // The widget exists already, so the new properties have to be handed to it.
  button.Widget()->ApplyProperties(button.properties);
  SetItemString(Part(Page::ExpandCaption), expanded ? StringId::CollapseAll : StringId::ExpandAll);
  ProcessItemUpdates(Part(Page::TreeBar));
}

// With ExpandAll as its layout, the button expands the tree and changes to CollapseAll, so the
// next press collapses it.
void ExpandCollapseSetupTree(ItemRecord& button) {
  const bool expand = button.item->layout == Page::ExpandAll;
  const PageItem& tree = Part(Page::Tree);
  tree.View()->BroadcastMessage(expand ? ViewMessage::ExpandAll : ViewMessage::CollapseAll);
  // An offset that fitted the expanded tree could lie beyond the end of the collapsed one.
  tree.Widget()->GetContent()->SetPosition(0, 0);
  OfferExpandOrCollapse(expand);
}

void ScrollTreeUp() {
  Part(Page::Tree).Widget()->OnKey(ControlAction::PageUp);
}

void ScrollTreeDown() {
  Part(Page::Tree).Widget()->OnKey(ControlAction::PageDown);
}

// Works on views, so the page must have been shown. The form's button becomes the current one in
// its list, and the tree is replaced by the questions of that button's page.
void RebuildSetupTree(const ItemRecord& form_button) {
  CView& forms = *Part(Page::Forms).View();
  forms.SetCurrentChild(form_button.item->View());
  forms.UpdateSelection();

  PageItem& tree = Part(Page::Tree);
  // Remembered for RebuildFavoritesPage, which reopens the page at this form.
  tree.record->form_id = form_button.form_id;
  BuildSetupTree(tree, *GetPageRecord(form_button.page_number), OnSetupTreeItem);
  ProcessItemUpdates(tree);
  // The new tree starts collapsed, however the last one was left.
  OfferExpandOrCollapse(false);
  CViewListenerList::GetInstance().Flush();
  FocusFirstIn(Page::Tree);
}

void OnSetupTreeFormSelected(ItemRecord& button) {
  RebuildSetupTree(button);
  Pages().advanced_focus = &button;
}

void AddFormButtons() {
  for (const uint16_t page_number : TabPages()) {
    const PageRecord& page = *GetPageRecord(page_number);
    if (!IsSetupPage(page) || page.form_id == FormId::Favorites || page.form_id == FormId::Hidden) {
      continue;
    }
    PageItem& button = AppendItem(Part(Page::Forms), Item(WidgetType::Button, Page::FormButton)
                                                         .As(ItemType::FormTab)
                                                         .Calls(OnSetupTreeFormSelected));
    // RebuildSetupTree finds the page by this number; ShowFavoritesPage finds the button by its
    // form.
    button.record->page_number = page_number;
    button.record->form_id = page.form_id;
    // These buttons are not in kItems, so BuildItemTree has given them no layout.
    ApplyLayoutProperties(button, kLayout);
  }
}

constexpr PageItemTemplate BarButton(Page id, StringId text, ItemHandler handler) {
  return Item(WidgetType::Button, id).In(Page::ButtonBar).Text(text).Calls(handler);
}

// Tab moves the focus through the root's children in this order.
constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Page::Root).As(ItemType::KeyRoot).Calls(OnRootKey),
    Item(WidgetType::Image, Page::Background).In(Page::Root),
    Item(WidgetType::Image, Page::Backdrop).In(Page::Root),
    Item(WidgetType::Image, Page::Panels).In(Page::Root),
    Item(WidgetType::Label, Page::TreeHeading).In(Page::Root).Text(StringId::SetupTreeHeading),
    Item(WidgetType::Label, Page::ListHeading).In(Page::Root).Text(StringId::FavoritesHeading),
    Item(WidgetType::VerticalList, Page::Forms).In(Page::Root),
    Item(WidgetType::VerticalList, Page::Tree).In(Page::Root),

    Item(WidgetType::Page, Page::TreeBar).In(Page::Root),
    Item(WidgetType::Button, Page::PageUp).In(Page::TreeBar).Calls(ScrollTreeUp),
    Item(WidgetType::Button, Page::PageDown).In(Page::TreeBar).Calls(ScrollTreeDown),
    Item(WidgetType::Button, Page::ExpandAll).In(Page::TreeBar).Calls(ExpandCollapseSetupTree),
    Item(WidgetType::Label, Page::ExpandCaption).In(Page::TreeBar).Text(StringId::ExpandAll),

    Item(WidgetType::VerticalList, Page::List).In(Page::Root),
    Item(WidgetType::Page, Page::ButtonBar).In(Page::Root),
    BarButton(Page::Recover, StringId::RecoverDefaultFavorites, OnRecoverDefault),
    BarButton(Page::DeleteAll, StringId::DeleteAllFavorites, OnDeleteAll),
    BarButton(Page::Exit, StringId::ExitEscButton, CloseFavoritesPage),
    Item(WidgetType::Image, Page::HelpIcon).In(Page::Root),
    Item(WidgetType::Label, Page::Help).In(Page::Root).Text(StringId::SetupTreeHelp),
};

// `form_id` is passed by value: RebuildFavoritesPage reads it from the tree's record, which the
// first step destroys. The buttons and rows are added before ShowPage, while the tree is filled
// after it because that needs views.
void ShowFavoritesPage(uint16_t form_id) {
  Ref<PageItem>& page = Pages().favorites;
  DestroyItemTree(page);
  page = BuildItemTree(kItems, kLayout);
  AddFormButtons();
  RebuildFavoriteList();
  ShowPage(page);

  const PageItem* button = FindItem(Part(Page::Forms), [&](const PageItem& item) {
    return item.Is(ItemType::FormTab) && item.record->form_id == form_id;
  });
  // Without a button for the form, the tree stays empty.
  if (button) RebuildSetupTree(*button->record);
  // Comes last, because focusing the tree's first question puts that question's help in the pane.
  ShowHelp(std::nullopt);
}

}  // namespace

void OnF3Key() {
  if (IsPageShown(Pages().advanced)) ShowFavoritesPage(FormId::Main);
}

void RebuildFavoritesPage() {
  // Builds the page again at the form whose tree is showing. A page that is not in front needs
  // nothing, as the next opening builds it afresh.
  if (IsPageShown(Pages().favorites)) ShowFavoritesPage(Part(Page::Tree).record->form_id);
}
