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

// Reorders the groups of an image as the legacy options stand in "BootOrder".
Status ArrangeLegacyGroupsByBootOrder(Bytes& image);
// Reorders the groups of a default image as they stand in the stored "LegacyDevOrder".
std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteView defaults);

// The name of the device that setup has first in the option's group.
std::u16string GetLegacyOptionName(const BootOption& option);

// Setup's copy of a group has the devices that are there first, in their order, and returns how
// many they are; the entries of the devices that have gone for now follow them and have no row.
// The stored group keeps each of those in its place.
size_t ListPresentDevicesFirst(LegacyGroup& group, const BbsTable& table);
// Puts setup's copy of a group into the places of the stored one: the entries of the devices that
// have gone where `stored` has them, the others in setup's order around them. Setup's copy as it
// is when the two do not hold the same such entries (defaults, say).
LegacyGroup RestoreGonePlaces(LegacyGroup shown, const LegacyGroup& stored, const BbsTable& table);

// For setup's copy of "LegacyDevOrder" when it is read from the stored variable again.
void PlaceLegacyGroupsAsStored();

// Makes the n-th legacy option the one whose devices setup edits.
void SelectLegacyOption(uint16_t n);
BootOption* CurrentLegacyGroup();

// The option's group in setup's copy of "LegacyDevOrder".
std::optional<LegacyGroup> CachedLegacyGroup(const BootOption& option);
// The option's group in the stored variable.
std::optional<LegacyGroup> StoredLegacyGroup(const BootOption& option);
