/*
 * Offers the memory profiles that the board reports, shows the one in use and passes a new choice
 * on at once. The combo box works with positions in the list from ProfileOptions, whose last entry
 * stands for no profile; ShowProfile turns a position into the choice and the name beside it. The
 * list is made anew from the protocol on each use, and without the protocol it holds "Disabled"
 * alone.
 */
#include "frontend/iko/memory_profile.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "frontend/iko/iko_layout.h"
#include "frontend/items/pages.h"
#include "frontend/items/row_layout.h"
#include "platform/base/protocols.h"
#include "platform/protocols/feature_state.h"

namespace {

using Profiles = FeatureStateProtocol;

// "Disabled" comes last.
std::vector<StringId> ProfileOptions() {
  const auto* profiles = LocateProtocol<Profiles>();
  uint8_t state = profiles ? profiles->GetState() : 0;
  // A state greater than both flags together is taken as no profiles at all.
  if (state > (Profiles::kHasProfile1 | Profiles::kHasProfile2)) state = 0;

  std::vector<StringId> options;
  if (state & Profiles::kHasProfile1) options.push_back(StringId::MemoryProfile1);
  if (state & Profiles::kHasProfile2) options.push_back(StringId::MemoryProfile2);
  options.push_back(StringId::MemoryProfileDisabled);
  return options;
}

// Reads up to the first null, or the whole array if it has none. Call it only when a profile is
// offered, which implies that the protocol was found.
std::u16string NameOfActiveProfile() {
  const auto* profiles = LocateProtocol<Profiles>();
  return {std::begin(profiles->name), std::ranges::find(profiles->name, u'\0')};
}

// A position past the profiles shows "Disabled".
void ShowProfile(size_t position) {
  // With one profile this is 1, so position 0 shows that profile's name, while 1 and anything
  // above it show "Disabled".
  const size_t disabled = ProfileOptions().size() - 1;
  PageItem& choice = IkoItem(Iko::ProfileChoice);
  choice.record->value = std::min(position, disabled);
  choice.Raise(Dirty::Full);

  PageItem& name = IkoItem(Iko::ProfileName);
  if (position >= disabled) return SetItemString(name, StringId::MemoryProfileDisabled);
  SetItemText(name, NameOfActiveProfile());
}

void OnMemoryProfileChanged(const ItemRecord& choice) {
  if (const auto* profiles = LocateProtocol<Profiles>()) {
    // The board is told first, because ShowProfile then reads the name of the active profile from
    // the protocol.
    profiles->Select(static_cast<uint8_t>(choice.value));
  }
  ShowProfile(choice.value);
  UpdateCurrentPage();
}

}  // namespace

void LayOutMemoryProfile() {
  PageItem& choice = IkoItem(Iko::ProfileChoice);
  choice.layout = RowLayout::ComboBox;
  ApplyLayoutProperties(choice, QuestionRowLayouts());
  // Set after the row layout, so that the page's own place and size stand.
  SetItemProperty(choice, Bounds(16, 311, 138, 32));
}

void UpdateFeatureState() {
  // Stays in force when there is nothing to ask, or when GetCurrent leaves it untouched. More than
  // one option means that the protocol was found, so the call needs no check of its own.
  uint8_t position = Profiles::kNoProfile;
  if (ProfileOptions().size() > 1) LocateProtocol<Profiles>()->GetCurrent(&position);
  ShowProfile(position);
}

void ShowMemoryProfileDisabled() {
  ShowProfile(Profiles::kNoProfile);
}

void OnMemoryProfileEvent(ItemRecord& choice, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::Activate)) return OnMemoryProfileChanged(choice);
  if (!event.Is(ItemEvent::Kind::FillList)) return;
  // Cleared and filled on each request, so the entries do not pile up and their names follow the
  // language.
  choice.options.clear();
  for (const StringId option : ProfileOptions()) choice.options.push_back(EngineString(option));
}
