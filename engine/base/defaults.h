// Seam: defined by engine/values.
// The default values, and the return to the stored ones.
#pragma once

#include <cstdint>

#include "engine/base/records.h"
#include "engine/base/value_cache.h"

struct MessageRecord;

// Of "DefaultBootOrder" and "DefaultLegacyDevOrder".
inline constexpr Guid kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr Guid kDefaultLegacyOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
inline constexpr char16_t kDefaultLegacyOrderName[] = u"DefaultLegacyDevOrder";

// Builds the optimized and the fail-safe defaults, and remembers the stored language.
Status LoadDefaults();
// Writes the defaults of one page's controls into both default caches.
void LoadControlDefaults(const PageRecord& page);
// Loads the values and defaults of a form set that came or changed while setup runs. Changes that
// the user has made to its variables stay.
void GrowValueCaches(efi::HiiHandle form_set);

enum class DefaultSet : uint8_t { Standard, Manufacturing };
// The stored values, with the controls' defaults over those that drivers keep.
ValueCache LoadDefaultsFromControls(DefaultSet set);

// Makes `defaults` the current values, after asking `confirmation` when one is given. The language
// and the passwords stay, and so, at user level, do the administrator's settings.
void LoadDefaultValues(const ValueCache& defaults, const MessageRecord* confirmation = nullptr);
// The load_defaults hook's own member, which also runs for a build that leaves the hook out.
inline void LoadDefaultsHandler(const ValueCache& defaults, const MessageRecord* confirmation) {
  LoadDefaultValues(defaults, confirmation);
}
// What a reset button does: loads one default id into the controls of its page, but for the
// administrator's settings at user level.
Status LoadDefaultStore(const ControlRecord& reset_button, uint16_t default_id);

// Puts the number of devices of CurrentLegacyGroup, if there is one, into its variable.
void PublishLegacyDeviceCount();

// Discards every change since the last save. Aborted when the user declines.
Status LoadPreviousValues(bool confirm = false);
