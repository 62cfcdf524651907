// The base of everything that occupies a rectangle of the text screen: controls and popups.
#pragma once

#include <cstdint>

#include "engine/base/hooks.h"
#include "engine/base/records.h"
#include "engine/model/conditions.h"
#include "textui/objects/action_source.h"
#include "textui/objects/base_object.h"

class BaseControl;
struct FrameLayout;

constexpr uint8_t kDisabledForeground = 0x07;
constexpr uint8_t kGreyForeground = 0x08;
constexpr uint8_t kForegroundMask = 0x0F;
constexpr uint8_t kBackgroundMask = 0xF0;

struct ControlMethodTable : MethodTable {
  Status (*initialize)(BaseControl&, const ControlRecord&);
  bool (*set_focus)(BaseControl&, bool);
  void (*set_size)(BaseControl&, int, int);
  int (*get_row_count)(BaseControl&, const FrameLayout&);
};

class BaseControl : public BaseObject {
 public:
  // Takes over a record of the model. Unsupported for one that is not valid or has no opcode.
  Status Initialize(const ControlRecord& record) { return table().initialize(*this, record); }

  // False when the control refuses.
  bool SetFocus(bool focus) { return table().set_focus(*this, focus); }

  void SetPosition(int column, int row);
  void SetSize(int width, int height) { table().set_size(*this, width, height); }

  // A colour of 0 keeps the present one.
  void SetColors(uint8_t foreground, uint8_t background);
  void SetPalette(const ControlColors& palette) { palette_ = palette; }

  // The rows that the control needs in that frame; at least one.
  int GetRowCount(const FrameLayout& frame) { return table().get_row_count(*this, frame); }

  // Shown plainly, greyed out, or (any other result) hidden.
  ConditionResult Condition() const;
  bool IsShown() const;

  bool Contains(const PointerEventRecord& pointer) const;

  const ControlRecord& record() const { return record_; }
  int column() const { return column_; }
  int row() const { return row_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t attribute() const { return foreground_ | background_; }
  bool has_focus() const { return focus_; }
  bool editing() const { return editing_; }

  template <typename Class>
  static constexpr ControlMethodTable MakeTable() {
    return {
        MakeMethodTable<Class>(),
        [](BaseControl& control, const ControlRecord& record) {
          return static_cast<Class&>(control).OnInitialize(record);
        },
        [](BaseControl& control, bool focus) {
          return static_cast<Class&>(control).OnSetFocus(focus);
        },
        [](BaseControl& control, int width, int height) {
          static_cast<Class&>(control).OnSetSize(width, height);
        },
        [](BaseControl& control, const FrameLayout& frame) {
          return static_cast<Class&>(control).OnGetRowCount(frame);
        },
    };
  }
  Status OnInitialize(const ControlRecord& record);
  bool OnSetFocus(bool) { return false; }
  void OnSetSize(int width, int height);
  int OnGetRowCount(const FrameLayout&) { return 1; }

 protected:
  explicit BaseControl(const ControlMethodTable& methods);

  void MarkOwnRowsDirty() const;

  // Counts one tick. True when the record's refresh interval has run out, which restarts it.
  bool CountDownToRefresh();

  ControlRecord record_{};  // Stays empty in a control that shows nothing of the model.
  ControlColors palette_;
  int column_ = 0;
  int row_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
  bool focus_ = false;
  bool editing_ = false;

 private:
  const ControlMethodTable& table() const {
    return static_cast<const ControlMethodTable&>(methods());
  }

  uint8_t refresh_countdown_ = 0;
};
