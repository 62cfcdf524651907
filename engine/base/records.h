// The records of the setup data model: pages, their controls, and the variables behind them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ifr/opcode.h"
#include "platform/base/bytes.h"
#include "platform/base/ref.h"
#include "platform/uefi/types.h"

inline constexpr uint16_t kRootPage = 0;
inline constexpr uint16_t kNoPage = 0xFFFF;

// The bytes that opcodes point into. Every control holds on to them.
struct FormsPackage : RefCounted {
  FormsPackage(Bytes bytes, efi::HiiHandle owner) : bytes(std::move(bytes)), owner(owner) {}

  const Bytes bytes;
  efi::HiiHandle owner;  // Null once the form set has left the model.
};

enum class ControlType : uint16_t {
  None = 0,  // Stands for a LOCKED or MODAL_TAG opcode; nothing to show.
  Ref = 1,
  Label = 2,
  Text = 3,
  Date = 4,
  Time = 5,
  OneOf = 6,
  Subtitle = 8,
  InconsistentIf = 9,
  Checkbox = 0x0A,
  Numeric = 0x0B,
  Password = 0x0D,
  TabBar = 0x0E,
  OrderedList = 0x0F,
  String = 0x13,
  NoSubmitIf = 0x16,
  Action = 0x1B,
  ResetButton = 0x1C,
  Rule = 0x1D,
  Link = 0x1E,  // Only in the built-in data; leads to a page as Ref does.
  MarkedCheckbox = 0x1F,
};

// One statement, question or check of a form.
//
// A record is a value: a copy keeps its opcodes alive and stays safe to read and to pass to the
// engine whatever becomes of the model. Hold a copy, not a pointer, beyond the next drain of the
// package queue.
struct ControlRecord {
  static constexpr uint32_t kValid = 0x01;
  static constexpr uint32_t kResetRequired = 0x08;
  static constexpr uint32_t kReadOnly = 0x10;
  static constexpr uint32_t kInteractive = 0x20;  // The form's owner is called back.
  static constexpr uint32_t kDefaultByExpression = 0x40;
  static constexpr uint32_t kRefreshGroup = 0x10000;
  static constexpr uint32_t kStorageExpressions = 0x20000;
  static constexpr unsigned kAccessShift = 1;
  static constexpr unsigned kRefreshShift = 8;

  // What becomes of the control at the user's access level.
  enum class Access : uint8_t { ByConditions = 0, Always = 1, GreyedOut = 2, Hidden = 3 };

  struct ExtraDefault {
    uint16_t id;
    Bytes value;
  };

  bool Has(uint32_t flag) const { return flags & flag; }
  bool IsInteractive() const { return Has(kInteractive); }
  bool IsLink() const { return type == ControlType::Ref || type == ControlType::Link; }
  bool IsCheckRow() const {
    return type == ControlType::InconsistentIf || type == ControlType::NoSubmitIf;
  }
  Access AccessRule() const { return static_cast<Access>((flags >> kAccessShift) & 3); }
  // In units of 200 ms; 0 for none.
  uint8_t RefreshInterval() const { return static_cast<uint8_t>(flags >> kRefreshShift); }
  size_t DefaultWidth() const { return standard_default.size(); }

  // The package list whose driver is called back; null for a control that is no longer live.
  efi::HiiHandle Owner() const { return package ? package->owner : nullptr; }
  // False once the form set has been removed or updated, or the model freed.
  bool IsLive() const { return Owner() != nullptr; }
  // Whether both are, or were copied from, the same control of the model.
  bool SameOrigin(const ControlRecord& other) const {
    return package.Get() == other.package.Get() && page_number == other.page_number &&
           position == other.position;
  }

  efi::HiiHandle handle = nullptr;  // The package list that holds the control's strings.
  ControlType type = ControlType::None;
  uint32_t flags = 0;
  uint16_t prompt_token = 0;  // Also of TEXT and SUBTITLE.
  uint16_t help_token = 0;
  uint16_t device_path_token = 0;
  // A rule row has its rule's id; a check row has the id of the question that it follows.
  uint16_t question_id = 0;

  uint16_t page_number = 0;
  uint32_t position = 0;  // Among the page's controls.
  uint16_t dest_page = kNoPage;
  uint16_t ref_question_id = 0;  // The question to focus in dest_page.
  // With the form id, these two identify a control across boots. The key of a parsed one is 0.
  uint16_t key = 0;
  uint16_t opcode_count = 0;

  // Where the value is. A control without a value has width 0.
  uint32_t variable_index = 0;
  uint32_t value_offset = 0;
  uint16_t value_width = 0;

  IfrOpcode opcode;           // None for a check row.
  ConditionChain conditions;  // Those of a check row end with the check.

  // Empty for a question without a default; otherwise all of one size.
  Bytes standard_default;
  Bytes manufacturing_default;
  std::vector<ExtraDefault> extra_defaults;

  Ref<FormsPackage> package;
  Ref<FormsPackage> own_opcodes;  // Of a copy whose opcodes were rewritten.
};

// The byte offset of the question's value in its variable.
inline uint32_t GetQuestionOffset(const ControlRecord& control) {
  return control.value_offset;
}

// One form.
struct PageRecord {
  static constexpr uint32_t kDynamicTopLevel = 0x01;  // Gets no tab.
  static constexpr uint32_t kModal = 0x10;
  static constexpr uint32_t kAttached = 0x20;  // Shown under SetupModel::attach_parent_page.
  static constexpr uint32_t kStandardFormMap = 0x40;

  bool Has(uint32_t flag) const { return flags & flag; }

  efi::HiiHandle handle = nullptr;  // Null while the form set is not installed.
  uint16_t page_id_index = 0;       // Of the page's FormSetIdentity.
  uint16_t form_id = 0;
  uint16_t title_row_token = 0;  // Only built-in pages have one.
  uint16_t title_token = 0;
  uint16_t page_number = 0;  // Its index in the page list.
  uint16_t parent_page = 0;
  uint32_t flags = 0;
  std::vector<ControlRecord> controls;

  // Of a removed page, whose number waits for the form to come back.
  efi::HiiHandle former_handle = nullptr;
};

struct FormSetIdentity {
  bool operator==(const FormSetIdentity&) const = default;

  Guid guid{};
  uint16_t form_set_class = 0;
  uint16_t subclass = 0;
};

struct VariableRecord {
  static constexpr uint32_t kReadOnly = 0x02;
  static constexpr uint32_t kCacheOnly = 0x04;
  static constexpr uint32_t kEfiVarStore = 0x1000;
  static constexpr uint32_t kNameValue = 0x2000;

  bool Has(uint32_t flag) const { return flags & flag; }

  Guid guid{};
  std::u16string name;
  uint32_t attributes = 0;
  uint32_t var_store_id = 0;
  uint32_t flags = 0;
  uint16_t name_token = 0;
  efi::HiiHandle handle = nullptr;  // Of the form set that declared it.
  uint32_t size = 0;

  bool is_private = false;   // Holds the values of its form set's questions without storage.
  bool read_failed = false;  // Its driver did not hand out the values when last asked.
  // Set when the driver knows the store by another name than its form set declares.
  std::u16string driver_name;
};

// What a control does whose condition tests a variable of the special list.
enum class SpecialId : uint32_t {
  BootOption = 1,
  Action = 2,
  FormTable = 3,
  Language = 5,
  LegacyGroup = 7,
  DriveSecurity = 8,
  DynamicPage = 14,
  DriverHealth = 16,
  ControllerHealth = 17,
  DriverOption = 18,
};

struct SpecialVariableRecord {
  static constexpr uint32_t kIdValid = 0x1;
  static constexpr uint32_t kFirmwareFile = 0x2;  // The GUID names a file to start.
  static constexpr uint32_t kPathList = 0x4;      // The name lists paths to try, split by '|'.
  static constexpr uint32_t kCallbackFirst = 0x8;

  bool Has(uint32_t flag) const { return flags & flag; }

  Guid guid{};
  std::u16string name;
  uint32_t flags = 0;
  SpecialId id{};
};
