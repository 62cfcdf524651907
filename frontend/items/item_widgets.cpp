#include "frontend/items/item_widgets.h"

#include "frontend/items/item_content.h"
#include "frontend/items/item_events.h"
#include "frontend/items/pages.h"
#include "frontend/items/row_layout.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"

namespace {

CView* ParentViewOf(const PageItem& item) {
  if (!item.parent) return Graphics().RootWindow().PageHost();
  if (item.parent->widget_type == WidgetType::PlainView) return item.parent->View();
  return item.parent->Widget() ? item.parent->Widget()->GetContent() : nullptr;
}

void BindItemWidget(PageItem& item) {
  CControl* widget = item.Widget();
  if (!widget) return;
  widget->SetUserId(UserIdOf(item));
  if (!item.properties.empty()) widget->ApplyProperties(item.properties);

  // A click on a question's prompt moves the focus to its value.
  const bool is_prompt = item.record->IsQuestion() && item.widget_type == WidgetType::Label;
  if (!item.focusable && !is_prompt) return;
  widget->SetCallback(
      [weak = Weak<PageItem>(&item)](UserId id, WidgetReport report, ByteView value) {
        const Ref<PageItem> target = weak.Lock();
        // A widget that was taken from its item may still be finishing a key or a click.
        if (!target || id != UserIdOf(*target) || SetupRun::Current()->IsEnding()) {
          return Status::NotFound;
        }
        return HandleItemEvent(*target, report, value);
      });
}

void ClearItemWidgets(PageItem& item) {
  if (CControl* widget = item.Widget()) widget->SetUserId(0);
  item.view = nullptr;
  item.detached_view = nullptr;
  for (const Ref<PageItem>& child : item.children) ClearItemWidgets(*child);
}

bool IsQuestionFocusable(const ItemRecord& record) {
  if (record.type == ItemType::QuestionTitle) return true;
  if (record.control->Has(ControlRecord::kReadOnly)) return false;
  const ControlType type = record.control->type;
  switch (record.type) {
    case ItemType::QuestionPrompt:
      return type == ControlType::Ref || type == ControlType::Password ||
             type == ControlType::Action;
    case ItemType::QuestionValue:
      return type != ControlType::Text && type != ControlType::Subtitle &&
             type != ControlType::Action;
    default:
      return false;
  }
}

bool TakesFocus(const PageItem& item) {
  if (item.record->IsQuestion()) return IsQuestionFocusable(*item.record);
  if (item.Is(ItemType::PointerOnly)) return false;
  switch (item.widget_type) {
    case WidgetType::Button:
    case WidgetType::ToggleSwitch:
    case WidgetType::ListBox:
    case WidgetType::EditBox:
    case WidgetType::ComboBox:
    case WidgetType::ListItem:
    case WidgetType::Clock:
    case WidgetType::ImageButton:
    case WidgetType::ValueText:
    case WidgetType::TreeNode:
      return true;
    default:
      return false;
  }
}

void UpdateItemValue(PageItem& item, CControl& widget) {
  if (item.value_type == ValueType::None) return;
  widget.SetValueType(item.value_type);
  if (item.Is(ItemType::SelfUpdated)) return;
  Wipe(item.record->content);
  item.record->content = GetItemContent(*item.record).value_or(Bytes());
  widget.SetValue(item.record->content);
}

void UpdateItemState(PageItem& item, CControl& widget) {
  item.record->condition = EvaluateItemCondition(*item.record);
  widget.SetState(item.record->condition);
  widget.RegisterFocus();
}

void RefreshItemWidget(PageItem& item, CControl& widget) {
  if (item.data_kind != DataKind::None) {
    widget.SetDataKind(item.data_kind);
    widget.SetControlData(BuildItemControlData(item));
  }
  UpdateItemValue(item, widget);
  widget.SetFocusable(TakesFocus(item));
  UpdateItemState(item, widget);
}

void UpdateWidget(PageItem& item, Dirty level) {
  const Ref<CControl> widget = item.Widget();
  if (!widget) return;
  const KeepAlive keep_alive(item.View());
  if (level == Dirty::Full) return RefreshItemWidget(item, *widget);
  if (level == Dirty::Value) UpdateItemValue(item, *widget);
  UpdateItemState(item, *widget);
}

void RebuildItemWidgets(PageItem& item) {
  Graphics().input.BroadcastResetHover();
  DestroyItemWidgets(item);
  CreateItemWidgets(item);
}

}  // namespace

void CreateItemWidgets(PageItem& item) {
  std::vector<PageItem*> created;
  ForEachItem(item, [&](PageItem& next) {
    if (next.View()) return;
    CView* parent = ParentViewOf(next);
    if (!parent || !CreateWidgetForItem(next, parent)) return;
    next.dirty = Dirty::Full;
    created.push_back(&next);
  });
  // A container's properties arrange its children, so those have to be there first.
  for (PageItem* next : created) BindItemWidget(*next);
}

void DestroyItemWidgets(PageItem& item) {
  const Ref<CView> view = item.view.Lock();
  if (!view) return;
  ClearItemWidgets(item);
  if (CView* parent = view->GetParent()) {
    view->Invalidate();
    parent->RemoveChild(view.Get());
  }
}

void ProcessItemUpdates(PageItem& item) {
  if (!item.View()) return;
  const Ref<PageItem> keep_alive(&item);
  if (item.dirty == Dirty::Rebuild) RebuildItemWidgets(item);

  const Dirty level = std::exchange(item.dirty, Dirty::None);
  if (level != Dirty::None) {
    UpdateWidget(item, level);
  } else if (Pages().page_changed && item.Widget()) {
    item.Widget()->RegisterFocus();
  }
  ForEachChildItem(item, ProcessItemUpdates);
}

void InvalidateItemTree(PageItem& root) {
  ForEachItem(root, [](PageItem& item) {
    if (item.data_kind != DataKind::None || item.widget_type == WidgetType::Tile) {
      item.Raise(Dirty::Full);
    } else if (item.value_type != ValueType::None) {
      item.Raise(Dirty::Value);
    } else if (item.widget_type == WidgetType::SetupPage || item.record->control) {
      item.Raise(Dirty::State);
    }
  });
}

void RefreshItemTree(PageItem& item) {
  InvalidateItemTree(item);
  ProcessItemUpdates(item);
}

void InvalidateNumericItems(PageItem& root) {
  ForEachItem(root, [](PageItem& item) {
    if (item.layout == RowLayout::ComboBox) item.Raise(Dirty::Full);
  });
}

void InvalidateEditRows(PageItem& root) {
  ForEachItem(root, [](PageItem& item) {
    if (item.layout != RowLayout::EditBox) return;
    item.Raise(Dirty::Full);
    if (item.parent) item.parent->Raise(Dirty::Value);
  });
}

void FocusItem(PageItem& item) {
  if (item.View()) Graphics().input.BroadcastSetFocus(item.View());
}
