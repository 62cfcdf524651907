// The format of the built-in setup data. All numbers are little-endian.
#include <utility>

#include "engine/base/setup_data.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace {

struct SetupDataHeader {
  SetupDataSeal seal;  // Checked before the image is parsed.
  uint8_t reserved[16];
  Guid link_form_set;
  uint32_t reserved2;
  // From the start of the image.
  uint32_t screen_strings;
  uint32_t page_list;
  uint32_t control_area;
  uint32_t variable_list;
  uint32_t package_sizes;  // This table ends where the special list starts.
  uint32_t special_list;
  uint32_t page_id_list;
};
static_assert(sizeof(SetupDataHeader) == 68 && offsetof(SetupDataHeader, screen_strings) == 40);

// An offset list of the page's controls follows.
struct StoredPage {
  uint32_t handle[2];
  uint16_t page_id_index;
  uint16_t form_id;
  uint16_t title_row_token;
  uint16_t title_token;
  uint16_t page_number;
  uint16_t parent_page;
  uint32_t flags;
  uint32_t reserved;
};
static_assert(sizeof(StoredPage) == 28);

// The standard default, the manufacturing default and the pairs of an id and a default follow.
struct StoredControl {
  uint64_t handle;
  uint32_t variable_index;
  uint16_t question_id;
  uint16_t device_path_token;
  uint8_t extra_default_count;
  uint8_t reserved;
  uint16_t ref_question_id;
  ControlType type;
  uint16_t page_number;
  uint16_t dest_page;
  uint16_t reserved2;
  uint32_t flags;
  uint16_t help_token;
  uint16_t key;
  uint16_t opcode_count;
  uint16_t reserved3;
  uint64_t question_opcode;
  uint64_t condition_start;  // Counts from question_opcode.
  uint16_t width;
  uint16_t default_width;
  uint16_t prompt_token;
  uint16_t reserved4;
};
static_assert(sizeof(StoredControl) == 64 && offsetof(StoredControl, question_opcode) == 40);

// In the special list, `attributes` holds the record's flags and `id` its special id.
struct StoredVariable {
  Guid guid;
  char16_t name[40];
  uint32_t attributes;
  uint32_t id;
  uint32_t flags;
  uint16_t name_token;
  uint64_t handle;
  uint16_t size;
};
static_assert(sizeof(StoredVariable) == 128 && offsetof(StoredVariable, size) == 120);

static_assert(sizeof(FormSetIdentity) == 20);
constexpr size_t kPackageSizeEntry = 8;

class SetupDataParser {
 public:
  SetupDataParser(ByteView image, BuiltInSetupData& data)
      : in_(image), header_(in_.Read<SetupDataHeader>()), data_(data) {}

  bool ReadLists() && {
    data_.link_form_set = header_.link_form_set;
    ReadVariables();
    ReadIdentities();
    ReadPackageLengths();
    return in_.Ok();
  }

  // Needs the lists, which the pages refer to.
  bool ReadPages() && {
    const std::vector<uint32_t> pages = ReadOffsetList(header_.page_list);
    data_.pages.reserve(pages.size());
    for (const uint32_t offset : pages) ReadPage(offset);
    data_.first_control = ReadControl(0).record;
    if (in_.Ok() && !data_.pages.empty() && data_.pages.size() < kNoPage) return true;
    data_.pages.clear();
    return false;
  }

 private:
  template <typename T>
  T ReadAt(size_t offset) {
    in_.Seek(offset);
    return in_.Read<T>();
  }

  std::vector<uint32_t> ReadOffsetList(size_t offset) {
    const size_t count = ReadAt<uint32_t>(offset);
    return ToElements<uint32_t>(in_.Bytes(count * sizeof(uint32_t)));
  }

  void ReadVariables() {
    const std::vector<uint32_t> offsets = ReadOffsetList(header_.variable_list);
    data_.variables.reserve(offsets.size());
    for (const size_t offset : offsets) {
      const auto stored = ReadAt<StoredVariable>(header_.variable_list + offset);
      data_.variables.push_back({.guid = stored.guid,
                                 .name = Ucs2FromBytes(BytesOf(stored.name)),
                                 .attributes = stored.attributes,
                                 .var_store_id = stored.id,
                                 .flags = stored.flags,
                                 .name_token = stored.name_token,
                                 .size = stored.size});
    }
    for (const size_t offset : ReadOffsetList(header_.special_list)) {
      const auto stored = ReadAt<StoredVariable>(header_.special_list + offset);
      data_.special_variables.push_back({stored.guid, Ucs2FromBytes(BytesOf(stored.name)),
                                         stored.attributes, SpecialId{stored.id}});
    }
  }

  void ReadIdentities() {
    for (const size_t offset : ReadOffsetList(header_.page_id_list))
      data_.identities.push_back(ReadAt<FormSetIdentity>(header_.page_id_list + offset));
  }

  void ReadPackageLengths() {
    for (size_t entry = header_.package_sizes;
         in_.Ok() && entry + kPackageSizeEntry <= header_.special_list; entry += kPackageSizeEntry)
      data_.package_lengths.push_back(ReadAt<uint32_t>(entry));
  }

  void ReadPage(size_t offset) {
    const auto stored = ReadAt<StoredPage>(offset);
    if (stored.page_id_index >= data_.identities.size()) in_.Fail();
    BuiltInPage page;
    page.record.page_id_index = stored.page_id_index;
    page.record.form_id = stored.form_id;
    page.record.title_row_token = stored.title_row_token;
    page.record.title_token = stored.title_token;
    page.record.page_number = data_.pages.size();
    page.record.parent_page = stored.parent_page;
    page.record.flags = stored.flags;
    const std::vector<uint32_t> controls = ReadOffsetList(offset + sizeof(StoredPage));
    page.controls.reserve(controls.size());
    for (const uint32_t control : controls) {
      if (in_.Ok()) page.controls.push_back(ReadControl(control));
    }
    data_.pages.push_back(std::move(page));
  }

  BuiltInControl ReadControl(size_t offset) {
    const auto stored = ReadAt<StoredControl>(header_.control_area + offset);
    if (stored.variable_index >= data_.variables.size()) in_.Fail();
    BuiltInControl control;
    control.opcode_offset = stored.question_opcode;
    if (stored.condition_start)
      control.condition_offset = stored.question_opcode + stored.condition_start;

    ControlRecord& record = control.record;
    record.type = stored.type;
    record.flags = stored.flags;
    record.prompt_token = stored.prompt_token;
    record.help_token = stored.help_token;
    record.device_path_token = stored.device_path_token;
    record.question_id = stored.question_id;
    record.dest_page = stored.dest_page;
    record.ref_question_id = stored.ref_question_id;
    record.key = stored.key;
    record.opcode_count = stored.opcode_count;
    record.variable_index = stored.variable_index;
    record.standard_default = ToVector(in_.Bytes(stored.default_width));
    record.manufacturing_default = ToVector(in_.Bytes(stored.default_width));
    for (size_t i = 0; i < stored.extra_default_count; ++i)
      record.extra_defaults.push_back({in_.U16(), ToVector(in_.Bytes(stored.default_width))});
    return control;
  }

  ByteReader in_;
  const SetupDataHeader header_;
  BuiltInSetupData& data_;
};

}  // namespace

std::optional<BuiltInSetupData> ParseSetupDataLists(ByteView image) {
  BuiltInSetupData data;
  if (!SetupDataParser(image, data).ReadLists()) return std::nullopt;
  return data;
}

bool ParseSetupDataPages(ByteView image, BuiltInSetupData& data) {
  return SetupDataParser(image, data).ReadPages();
}

std::optional<BuiltInSetupData> ParseSetupData(ByteView image) {
  auto data = ParseSetupDataLists(image);
  if (!data || !ParseSetupDataPages(image, *data)) return std::nullopt;
  return data;
}
