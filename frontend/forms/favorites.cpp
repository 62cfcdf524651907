/*
 * Keeps the favourites of the run as small entries (opcode count, key and form id) and turns them
 * back into questions on demand. InitFavorites fills the list from the stored variable or from the
 * defaults, edits work on the copy in the run's state, and SaveFavorites writes it back. An edit
 * that alters the list sets a flag, which TakeFavoritesChange reads and clears.
 */
#include "frontend/forms/favorites.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/model/special_controls.h"
#include "frontend/forms/form_rows.h"
#include "frontend/forms/stored_favorites.h"
#include "frontend/items/page_lookup.h"
#include "frontend/session/setup_run.h"
#include "platform/base/variables.h"
#include "platform/protocols/setup_preferences.h"

namespace {

// Prompt and form must both match: {38, FormId::Boot} does not pick a question with prompt 38 on
// another form.
struct DefaultFavorite {
  bool operator==(const DefaultFavorite&) const = default;

  uint16_t prompt_token;
  uint16_t form_id;
};

// A board has whichever of these its main form set has.
constexpr DefaultFavorite kDefaultFavorites[] = {
    {1971, FormId::Tuning},  {2017, FormId::Tuning},      {1835, FormId::Tuning},
    {1839, FormId::Tuning},  {1838, FormId::Tuning},      {1842, FormId::Tuning},
    {1845, FormId::Tuning},  {1934, FormId::Tuning},      {195, FormId::Storage},
    {505, FormId::Advanced}, {2893, FormId::Advanced},    {38, FormId::Boot},
    {2313, FormId::Boot},    {36, FormId::Compatibility}, {1769, FormId::Compatibility},
    {1214, FormId::Boot},
};

struct FavoritesState {
  std::vector<FavoriteEntry> entries;
  // Tells whether the main form set was there at InitFavorites, not whether a stored list was
  // read. While it is false, SaveFavorites writes and deletes nothing.
  bool loaded = false;
  bool changed = false;
};

FavoritesState& State() {
  return RunState<FavoritesState>();
}

void SetEntries(std::vector<FavoriteEntry> entries) {
  State().entries = std::move(entries);
  State().changed = true;
}

// A form set that is updated during the run is parsed anew and loses its keys. The built-in data
// still has the ones that the stored list knows, and that the next boot will look for.
const ControlRecord& KeyedControl(const ControlRecord& question, const PageRecord& page) {
  if (question.key != 0 || question.question_id == 0) return question;
  for (const BuiltInPage& built_in : BuiltInData().pages) {
    if (!IsSetupForm(built_in.record, page.form_id)) continue;
    for (const BuiltInControl& control : built_in.controls) {
      const ControlRecord& record = control.record;
      if (record.question_id == question.question_id && record.type == question.type) return record;
    }
  }
  return question;
}

// Adding, removing and finding all compare through this, so they agree on the built-in key even
// after a form set has lost its own. The question's page must exist.
FavoriteEntry EntryOf(const ControlRecord& question) {
  const PageRecord& page = *GetPageRecord(question.page_number);
  const ControlRecord& keyed = KeyedControl(question, page);
  return {keyed.opcode_count, keyed.key, page.form_id};
}

// A control for every element stands for a whole group of rows, so there is no single question to
// keep.
bool CanBeFavorite(const ControlRecord& control) {
  return HasRow(control) && GetSpecialControlParameter(control) != kEveryElement;
}

// The result points into the page's own controls, so FavoriteQuestions copies it before handing it
// out.
const ControlRecord* FindFavorite(const FavoriteEntry& entry) {
  const PageRecord* page = FindSetupPage(entry.form_id);
  if (!page) return nullptr;
  const auto found = std::ranges::find(page->controls, entry, EntryOf);
  return found != page->controls.end() && CanBeFavorite(*found) ? &*found : nullptr;
}

// The entries come in the order in which the controls are visited, not in that of the table.
std::vector<FavoriteEntry> LoadDefaultFavorites() {
  std::vector<FavoriteEntry> entries;
  ForEachControl([&](const ControlRecord& control) {
    const PageRecord& page = *GetPageRecord(control.page_number);
    const DefaultFavorite candidate{control.prompt_token, page.form_id};
    if (std::ranges::count(kDefaultFavorites, candidate) && IsSetupPage(page) &&
        CanBeFavorite(control)) {
      entries.push_back(EntryOf(control));
    }
  });
  return entries;
}

// Tells a list the user emptied from one that was never stored. In both cases the list variable is
// absent, and without this mark InitFavorites would bring the defaults back.
void RecordAllDeleted(bool deleted) {
  WriteVariable(kFavoritesDeletedName, kSetupPreferencesGuid, efi::kVariableNvBs,
                BytesOf(uint8_t{deleted}));
}

}  // namespace

void InitFavorites() {
  State().loaded = FindPageByFormSetGuid(kMainFormSetGuid).has_value();
  const std::optional<Bytes> stored = ReadVariableCopy(kFavoritesName, kSetupPreferencesGuid);
  // An absent variable and one that ParseFavorites rejects are treated alike: the defaults are
  // loaded unless the mark is set, and a missing mark counts as 0.
  if (auto entries = stored ? ParseFavorites(*stored) : std::nullopt) {
    SetEntries(std::move(*entries));
  } else if (ReadVariableByte(kFavoritesDeletedName, kSetupPreferencesGuid).value_or(0) == 0) {
    SetEntries(LoadDefaultFavorites());
  }
}

Status SaveFavorites() {
  const FavoritesState& state = State();
  if (!state.loaded) return Status::Success;
  if (state.entries.empty()) return DeleteVariable(kFavoritesName, kSetupPreferencesGuid);
  return WriteVariable(kFavoritesName, kSetupPreferencesGuid, efi::kVariableNvBsRt,
                       ElementBytes(state.entries));
}

std::vector<ControlRecord> FavoriteQuestions() {
  std::vector<ControlRecord> questions;
  for (const FavoriteEntry& entry : State().entries) {
    if (const ControlRecord* question = FindFavorite(entry)) questions.push_back(*question);
  }
  return questions;
}

bool AddFavoriteEntry(const ControlRecord& question) {
  // Clears the mark even when the question turns out to be in the list already.
  RecordAllDeleted(false);
  FavoritesState& state = State();
  if (std::ranges::count(state.entries, EntryOf(question))) return false;
  state.entries.push_back(EntryOf(question));
  state.changed = true;
  return true;
}

void RemoveFavoriteEntry(const ControlRecord& question) {
  FavoritesState& state = State();
  const auto entry = std::ranges::find(state.entries, EntryOf(question));
  if (entry == state.entries.end()) return;
  state.entries.erase(entry);
  state.changed = true;
}

// InitFavorites looks at the stored list before the mark, so a stored list comes back at the next
// boot if this deletion is never saved.
void DeleteAllFavorites() {
  SetEntries({});
  RecordAllDeleted(true);
}

void RecoverDefaultFavorites() {
  SetEntries(LoadDefaultFavorites());
  RecordAllDeleted(false);
}

bool TakeFavoritesChange() {
  return std::exchange(State().changed, false);
}
