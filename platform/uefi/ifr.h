// The Internal Forms Representation, the byte code in which drivers describe their setup forms.
// Opcodes are unaligned and of varying length, so their fields are given as byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

namespace ifr {

enum class Op : uint8_t {
  None = 0x00,
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  ModalTag = 0x61,
  RefreshId = 0x62,
};

enum class Type : uint8_t {
  Uint8 = 0,
  Uint16 = 1,
  Uint32 = 2,
  Uint64 = 3,
  Boolean = 4,
  Time = 5,
  Date = 6,
  String = 7,
  Other = 8,
  Undefined = 9,
  Buffer = 11,
  Ref = 12,
};

// Every opcode starts with its code and a byte that holds its length and the scope bit.
inline constexpr size_t kHeaderSize = 2;
inline constexpr uint8_t kLengthMask = 0x7F;
inline constexpr uint8_t kScopeBit = 0x80;

// The size of the value that a driver's callback receives, and of a Type::Ref value.
inline constexpr size_t kValueSize = 22;
inline constexpr size_t kDateSize = 4;  // u16 year, month, day.
inline constexpr size_t kTimeSize = 3;  // Hour, minute, second.

inline constexpr ::Guid kPlatformSetupClass = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr ::Guid kDriverHealthFormSet = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr ::Guid kUserCredentialFormSet = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr ::Guid kStandardFormMethod = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

namespace form_set {
inline constexpr size_t kGuid = 2, kTitle = 18, kHelp = 20, kClassGuid = 23;
}
namespace form {
inline constexpr size_t kId = 2, kTitle = 4;
}
namespace form_map {  // A list of methods: a title token and a GUID each.
inline constexpr size_t kMethods = 4, kMethodSize = 18, kMethodGuid = 2;
}
namespace statement {
inline constexpr size_t kPrompt = 2, kHelp = 4;
}
namespace text {
inline constexpr size_t kSecondText = 6;
}
namespace reset_button {
inline constexpr size_t kDefaultId = 6;
}
namespace question {
inline constexpr size_t kId = 6, kVarStoreId = 8, kVarStoreInfo = 10, kFlags = 12, kSize = 13;
inline constexpr uint8_t kReadOnly = 0x01, kCallback = 0x04, kResetRequired = 0x10;
}  // namespace question
namespace numeric {  // ONE_OF as well. Minimum, maximum and step have the question's width.
inline constexpr size_t kFlags = 13, kRange = 14;
inline constexpr uint8_t kSizeMask = 0x03, kDisplayMask = 0x30;
inline constexpr uint8_t kSignedDecimal = 0x00, kUnsignedDecimal = 0x10, kHexadecimal = 0x20;
}  // namespace numeric
namespace checkbox {
inline constexpr size_t kFlags = 13;
inline constexpr uint8_t kDefault = 0x01, kManufacturingDefault = 0x02;
}  // namespace checkbox
namespace password {
inline constexpr size_t kMinSize = 13, kMaxSize = 15;
}
namespace string {
inline constexpr size_t kMinSize = 13, kMaxSize = 14;
}
namespace ordered_list {
inline constexpr size_t kMaxContainers = 13;
}
namespace action {
inline constexpr size_t kConfigToken = 13, kSizeWithConfig = 15;
}
namespace date_time {
inline constexpr size_t kFlags = 13;
inline constexpr uint8_t kStorageMask = 0x30, kVariable = 0x00, kClock = 0x10, kWakeUp = 0x20;
}  // namespace date_time
namespace ref {  // Each longer form adds one field.
inline constexpr size_t kFormId = 13, kQuestionId = 15, kFormSetGuid = 17, kDevicePath = 33;
}
namespace option {
inline constexpr size_t kToken = 2, kFlags = 4, kType = 5, kValue = 6;
inline constexpr uint8_t kDefault = 0x10, kManufacturingDefault = 0x20;
}  // namespace option
namespace default_value {
inline constexpr size_t kId = 2, kType = 4, kValue = 5;
}
namespace var_store {
inline constexpr size_t kGuid = 2, kId = 18, kSize = 20, kName = 22;
}
namespace var_store_efi {  // A name/value store ends after the GUID.
inline constexpr size_t kId = 2, kGuid = 4, kAttributes = 20, kSize = 24, kName = 26;
}
namespace extension {  // The GUID opcode.
inline constexpr size_t kGuid = 2, kCode = 18, kValue = 19;
inline constexpr uint8_t kClass = 3, kSubclass = 4;
}  // namespace extension
namespace eq_id_val {
inline constexpr size_t kQuestionId = 2, kValue = 4, kListLength = 4, kList = 6;
}
namespace question_ref3 {
inline constexpr size_t kDevicePath = 2, kFormSetGuid = 4;
}
namespace get_set {
inline constexpr size_t kVarStoreId = 2, kOffset = 4, kType = 6;
}

// Where the opcodes with one operand keep it: the error token of a check, the id of a rule, the
// seconds of REFRESH, the group of REFRESH_ID, a constant, a question id, a format.
inline constexpr size_t kOperand = 2;

}  // namespace ifr
