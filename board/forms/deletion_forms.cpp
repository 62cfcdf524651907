#include "board/forms/deletion_forms.h"

#include "board/support/option_list.h"
#include "forms/deletion_forms.h"
#include "platform/uefi/ifr.h"

namespace {

constexpr size_t kListHeaderSize = sizeof(efi::HiiPackageListHeader);
constexpr size_t kPackageHeaderSize = sizeof(efi::HiiPackageHeader);

// The compiler puts the forms package first.
ByteView FormOpcodes(ByteView package_list) {
  const size_t length = LoadAt<efi::HiiPackageHeader>(package_list, kListHeaderSize)->length;
  return package_list.subspan(kListHeaderSize, length).subspan(kPackageHeaderSize);
}

Bytes FormsOnlyList(const Guid& guid, ByteView opcodes) {
  const auto forms_size = static_cast<uint32_t>(kPackageHeaderSize + opcodes.size());
  const auto list_size = static_cast<uint32_t>(kListHeaderSize + forms_size + kPackageHeaderSize);
  Bytes list;
  AppendValue(list, efi::HiiPackageListHeader{guid, list_size});
  AppendValue(list, efi::HiiPackageHeader{forms_size, efi::HiiPackageType::Forms});
  AppendBytes(list, opcodes);
  AppendValue(list, efi::HiiPackageHeader{kPackageHeaderSize, efi::HiiPackageType::End});
  return list;
}

// Each list has one option, "None", which serves as the pattern for the others.
void AppendOptions(Bytes& out, ByteView pattern, const OptionList& options,
                   const PublishedFormSet& form_set) {
  for (const OptionList::Entry& entry : options.Entries()) {
    Bytes option = ToVector(pattern);
    option[ifr::option::kFlags] = 0;
    StoreAt(option, ifr::option::kToken, form_set.AddText(entry.option.description));
    StoreAt(option, ifr::option::kValue, entry.number);
    AppendBytes(out, option);
  }
}

}  // namespace

Status DeletionForms::Start(ByteView package_list) {
  // The descriptions become strings of the package, so it has to be there first.
  const Status status = Publish(package_list);
  if (IsError(status)) return status;

  Bytes filled;
  deletion_forms::Question question{};
  for (ByteView rest = FormOpcodes(package_list); !rest.empty();) {
    const ByteView opcode = rest.first(rest[1] & ifr::kLengthMask);
    rest = rest.subspan(opcode.size());
    AppendBytes(filled, opcode);
    if (ifr::Op{opcode[0]} == ifr::Op::OneOf) {
      question = *LoadAt<deletion_forms::Question>(opcode, ifr::question::kId);
    } else if (ifr::Op{opcode[0]} == ifr::Op::OneOfOption) {
      const bool is_boot = question == deletion_forms::Question::BootOption;
      AppendOptions(filled, opcode, is_boot ? OptionList::Boot() : OptionList::Drivers(), *this);
    }
  }
  return Publish(FormsOnlyList(deletion_forms::kGuid, filled));
}
