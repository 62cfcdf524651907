// The devices of the legacy boot options. Without a Legacy BIOS these functions change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/boot/bbs_table.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/legacy_order.h"

// Gives each legacy option its group and its devices, and rewrites "LegacyDevOrder" and
// "BootOrder" to match.
Status BuildLegacyGroups();

// Reorders the groups of an image (the defaults being loaded) as the legacy options stand in
// "BootOrder", and makes setup's copy from it. Each option takes the group with its first device,
// else one of its type, else keeps the one that setup has; a group that none takes goes last.
Status ArrangeLegacyGroupsByBootOrder(Bytes& image);
// Reorders the groups of a default image as they stand in the stored "LegacyDevOrder".
std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteView defaults);

// The name of the device that setup has first in the option's group.
std::u16string GetLegacyOptionName(const BootOption& option);

// Setup's copy of a group has the devices that are there first, the enabled ones before the
// disabled ones, which read as the boot order's disabled marker, and returns how many they are.
// The entries of the devices that have gone for now follow them as stored, mark and all, and have
// no row. Without a table every disabled entry reads as the marker.
size_t ShowGroupInSetup(LegacyGroup& group, const BbsTable* table);
// Puts setup's copy of a group into the places of the group that it was made from: the entries of
// the devices that have gone where `stored` has them, the others in setup's order around them.
// Setup's copy as it is when the two do not hold the same such entries.
LegacyGroup RestoreGonePlaces(LegacyGroup shown, const LegacyGroup& stored, const BbsTable& table);

// The order that setup's copy of "LegacyDevOrder" is made from becomes `order`: each legacy option
// gets its group's offset and its devices from it. Returns setup's copy.
Bytes ShowLegacyOrder(LegacyOrder order);
// Makes setup's copy from the stored variable, when there is a legacy BIOS.
void PlaceLegacyGroupsAsStored(Bytes& entry);
// The stored variable, each group with the legacy option whose place in "BootOrder" it has.
LegacyOrder ReadStoredLegacyOrder();
// The paths of the disabled devices to list in "DisabledDevs" when `order` is stored: those of its
// disabled entries, and for as long as it keeps the mark of a device that has gone, the listed
// paths of devices that none of its entries has now.
Bytes DisabledDevicePaths(const LegacyOrder& order);

// Makes the n-th legacy option the one whose devices setup edits.
void SelectLegacyOption(uint16_t n);
BootOption* CurrentLegacyGroup();

// The option's group in setup's copy of "LegacyDevOrder".
std::optional<LegacyGroup> CachedLegacyGroup(const BootOption& option);
// The option's group in the stored variable.
std::optional<LegacyGroup> StoredLegacyGroup(const BootOption& option);
// Whether the option's stored group has a device that is there and enabled.
bool HasLegacyDeviceToBoot(const BootOption& option);
