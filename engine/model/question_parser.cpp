#include "engine/model/question_parser.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

using ifr::Op;
using ifr::Type;

namespace {

constexpr uint16_t kStandardDefaultId = 0;
constexpr uint16_t kManufacturingDefaultId = 0x20;
constexpr size_t kMaxExtraDefaults = 0xFF;
constexpr size_t kMaxDefaultWidth = 0xFF * sizeof(uint64_t);  // The widest ordered list.
constexpr unsigned kRefreshTicksPerSecond = 5;

std::optional<ControlType> ControlTypeOf(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case Op::Subtitle:
      return ControlType::Subtitle;
    case Op::Text:
      return ControlType::Text;
    case Op::OneOf:
      return ControlType::OneOf;
    case Op::Checkbox:
      return IsMarkedCheckbox(opcode) ? ControlType::MarkedCheckbox : ControlType::Checkbox;
    case Op::Numeric:
      return ControlType::Numeric;
    case Op::Password:
      return ControlType::Password;
    case Op::Action:
      return ControlType::Action;
    case Op::ResetButton:
      return ControlType::ResetButton;
    case Op::Ref:
      return ControlType::Ref;
    case Op::NoSubmitIf:
      return ControlType::NoSubmitIf;
    case Op::InconsistentIf:
      return ControlType::InconsistentIf;
    case Op::Rule:
      return ControlType::Rule;
    case Op::Date:
      return ControlType::Date;
    case Op::Time:
      return ControlType::Time;
    case Op::String:
      return ControlType::String;
    case Op::OrderedList:
      return ControlType::OrderedList;
    case Op::Locked:
    case Op::ModalTag:
      return ControlType::None;
    default:
      return std::nullopt;
  }
}

// Collects the flags and the defaults that a question and its scope give.
class QuestionParser {
 public:
  QuestionParser(ControlRecord& control, const StringLookup& strings)
      : control_(control), question_(control.opcode), strings_(strings) {}

  void Parse() {
    control_.question_id = question_.U16(ifr::question::kId);
    control_.value_width = GetStorageWidth(question_);
    ReadHeaderFlags();
    ReadOwnFields();
    for (const IfrOpcode inner : question_.Scope()) ReadScopeOpcode(inner);
    control_.flags |= std::min(refresh_interval_, 0xFFu) << ControlRecord::kRefreshShift;
  }

 private:
  void ReadHeaderFlags() {
    const uint8_t flags = question_.U8(ifr::question::kFlags);
    if (flags & ifr::question::kReadOnly) control_.flags |= ControlRecord::kReadOnly;
    if (flags & ifr::question::kCallback) control_.flags |= ControlRecord::kInteractive;
    if (flags & ifr::question::kResetRequired) control_.flags |= ControlRecord::kResetRequired;
  }

  void ReadOwnFields() {
    if (question_.Is(Op::Checkbox)) {
      const uint8_t flags = question_.U8(ifr::checkbox::kFlags);
      SetDefaults({1}, flags & ifr::checkbox::kDefault,
                  flags & ifr::checkbox::kManufacturingDefault);
    } else if (question_.Is(Op::Action)) {
      if (GetSuppressIfValue(control_.conditions) == kSelfRefreshingAction) refresh_interval_ = 1;
    } else if (question_.Is(Op::Date) || question_.Is(Op::Time)) {
      const uint8_t storage = question_.U8(ifr::date_time::kFlags) & ifr::date_time::kStorageMask;
      if (storage == ifr::date_time::kClock) refresh_interval_ = kRefreshTicksPerSecond;
    }
  }

  void ReadScopeOpcode(IfrOpcode inner) {
    switch (inner.Code()) {
      case Op::OneOfOption:
        return ReadOption(inner);
      case Op::Default:
        return ReadDefault(inner);
      case Op::Refresh:
        refresh_interval_ = inner.U8(ifr::kOperand) * kRefreshTicksPerSecond;
        return;
      case Op::RefreshId:
        control_.flags |= ControlRecord::kRefreshGroup;
        return;
      case Op::VarStoreDevice:
        if (!control_.device_path_token) control_.device_path_token = inner.U16(ifr::kOperand);
        return;
      default:
        return;
    }
  }

  void ReadOption(IfrOpcode option) {
    const uint8_t flags = option.U8(ifr::option::kFlags);
    const bool standard = flags & ifr::option::kDefault;
    const bool manufacturing = flags & ifr::option::kManufacturingDefault;
    if (!standard && !manufacturing) return;
    const auto value =
        IfrValueToBytes(Type{option.U8(ifr::option::kType)}, option.BytesFrom(ifr::option::kValue));
    if (value) SetDefaults(*value, standard, manufacturing);
  }

  void ReadDefault(IfrOpcode opcode) {
    const uint16_t id = opcode.U16(ifr::default_value::kId);
    const Type type{opcode.U8(ifr::default_value::kType)};
    const bool by_expression = type == Type::Other || (opcode.OpensScope() && type >= Type::Ref);
    const auto value = by_expression
                           ? ConstantExpression(opcode)
                           : IfrValueToBytes(type, opcode.BytesFrom(ifr::default_value::kValue));
    if (by_expression && !value) control_.flags |= ControlRecord::kDefaultByExpression;
    if (!value || DefaultWidth() == 0) return;
    SetDefaults(*value, id == kStandardDefaultId, id == kManufacturingDefaultId);
    if (control_.extra_defaults.size() < kMaxExtraDefaults)
      control_.extra_defaults.push_back({id, AtDefaultWidth(*value)});
  }

  // A default whose expression is a lone constant needs no evaluation.
  static std::optional<Bytes> ConstantExpression(IfrOpcode opcode) {
    const IfrOpcode value = *opcode.Scope();
    const IfrOpcode constant = *value.Scope();
    if (!value.Is(Op::Value) || constant.Code() < Op::Uint8 || constant.Code() > Op::Uint64 ||
        !constant.Next().Is(Op::End))
      return std::nullopt;
    return ToVector(constant.BytesFrom(ifr::kOperand));
  }

  std::optional<Bytes> IfrValueToBytes(Type type, ByteView value) const {
    if (type == Type::Buffer) return ToVector(value);
    const size_t width = GetTypeWidth(type);
    if (width == 0 || value.size() < width) return std::nullopt;
    if (type != Type::String) return ToVector(value.first(width));
    const auto text = strings_(*LoadAt<uint16_t>(value, 0));
    if (!text) return std::nullopt;
    return ToVector(ElementBytes(*text));
  }

  // A link's default says where it leads; any other is a value of the question's own width.
  size_t DefaultWidth() const {
    if (question_.Is(Op::Ref)) return ifr::kValueSize;
    return control_.value_width <= kMaxDefaultWidth ? control_.value_width : 0;
  }

  Bytes AtDefaultWidth(Bytes value) const {
    value.resize(DefaultWidth());
    return value;
  }

  // Whichever of the two a question does not give is zero.
  void SetDefaults(const Bytes& value, bool standard, bool manufacturing) {
    if (!standard && !manufacturing) return;
    control_.standard_default = AtDefaultWidth(standard ? value : control_.standard_default);
    control_.manufacturing_default =
        AtDefaultWidth(manufacturing ? value : control_.manufacturing_default);
  }

  ControlRecord& control_;
  const IfrOpcode question_;
  const StringLookup& strings_;
  unsigned refresh_interval_ = 0;
};

}  // namespace

std::optional<ControlRecord> ParseControl(IfrOpcode opcode, const ConditionChain& conditions,
                                          const StringLookup& strings) {
  const auto type = ControlTypeOf(opcode);
  if (!type) return std::nullopt;
  ControlRecord control;
  control.type = *type;
  control.flags = ControlRecord::kValid;
  control.conditions = conditions;
  if (control.IsCheckRow()) {
    control.conditions.push_back(opcode);
    return control;
  }

  control.opcode = opcode;
  if (*type == ControlType::Rule) {
    control.question_id = opcode.U8(ifr::kOperand);
    return control;
  }
  control.prompt_token = opcode.U16(ifr::statement::kPrompt);
  control.help_token = GetHelpToken(opcode);
  if (HasQuestionHeader(opcode)) QuestionParser(control, strings).Parse();
  return control;
}
