#include "engine/boot/legacy_priorities.h"

#include <algorithm>

#include "engine/boot/bbs_table.h"
#include "engine/boot/legacy_devices.h"

namespace {

class DeviceRanking {
 public:
  explicit DeviceRanking(const BbsTable& table) : table_(table) {
    for (efi::BbsEntry& device : table_.Entries()) {
      if (device.priority < efi::BbsEntry::kDoNotBoot) {
        device.priority = efi::BbsEntry::kUnprioritized;
      }
    }
  }

  // The user's own choice goes first, whatever the table said about it.
  bool AddChosenDevice(uint16_t index) {
    if (!table_.Has(index)) return false;
    table_.Device(index).priority = next_++;
    return true;
  }

  // As the option's group is stored, whatever setup holds.
  void AddOption(const BootOption& option) {
    const auto group = StoredLegacyGroup(option);
    if (!group) return;
    // A disabled device is not booted, even when it was chosen or the legacy BIOS ranked it
    // lowest.
    for (const uint16_t entry : group->entries) {
      if (LegacyGroup::IsDisabled(entry) && table_.Has(entry)) {
        table_.Device(entry).priority = efi::BbsEntry::kDoNotBoot;
      }
    }
    for (const uint16_t entry : group->entries) {
      if (IsUnranked(entry)) table_.Device(entry).priority = next_++;
    }
  }

  void AddOptions(std::span<const uint16_t> order) {
    for (const uint16_t number : order) {
      if (const BootOption* option = FindBootOption(number)) AddOption(*option);
    }
  }

 private:
  // The legacy BIOS's own lowest devices keep their place, and an ignored slot holds none.
  bool IsRankable(uint16_t entry) const {
    if (LegacyGroup::IsDisabled(entry) || !table_.Has(entry)) return false;
    return table_.Device(entry).priority != efi::BbsEntry::kLowestPriority;
  }
  bool IsUnranked(uint16_t entry) const {
    return IsRankable(entry) && table_.Device(entry).priority == efi::BbsEntry::kUnprioritized;
  }

  BbsTable table_;
  uint16_t next_ = 0;
};

}  // namespace

Status PrepareLegacyBoot(const BootOption& option, std::span<const uint16_t> order) {
  const auto table = BbsTable::Get();
  if (!table) return Status::NotFound;
  DeviceRanking(*table).AddOptions(order.empty() ? std::span(&option.number, 1) : order);
  return Status::Success;
}

Status PrioritizeLegacyDevice(const BootOption& option, size_t position) {
  const auto table = BbsTable::Get();
  if (!table || position >= option.legacy_devices.size()) return Status::NotFound;
  DeviceRanking ranking(*table);
  if (!ranking.AddChosenDevice(option.legacy_devices[position].bbs_index)) return Status::NotFound;
  ranking.AddOptions(ReadBootOrder());
  return Status::Success;
}
