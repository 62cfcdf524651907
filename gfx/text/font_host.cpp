/*
 * Holds the built-in families, which it owns and loads on demand, and the typefaces made from
 * streams, which it holds weakly so that their users decide how long they live. Both kinds take
 * their ids from one counter, so an id can be looked up across both. Only the stream typefaces
 * form the fallback chain.
 */
#include "gfx/text/font_host.h"

#include <algorithm>

#include "gfx/files/open_file.h"

namespace {

constexpr size_t kMaxFallbackFonts = 19;
constexpr size_t kMaxFontFileSize = 16 << 20;

constexpr std::string_view kSansNames[] = {"sans-serif", "arial", "helvetica", "tahoma", "verdana"};
constexpr std::string_view kSerifNames[] = {
    "serif",       "times", "times new roman", "palatino", "georgia",
    "baskerville", "goudy", "fantasy",         "cursive",  "ITC Stone Serif"};
constexpr std::string_view kMonospaceNames[] = {"monospace", "courier", "courier new", "monaco"};

struct SystemFont {
  std::string_view file;
  // Without names the font joins the family before it.
  std::span<const std::string_view> names;
};

// A build need not have all of these files.
constexpr SystemFont kSystemFonts[] = {
    {"DroidSans.ttf", kSansNames},           {"DroidSans-Bold.ttf", {}},
    {"DroidSerif-Regular.ttf", kSerifNames}, {"DroidSerif-Bold.ttf", {}},
    {"DroidSerif-Italic.ttf", {}},           {"DroidSansMono.ttf", kMonospaceNames},
};

}  // namespace

Typeface* find_best_face(const FontFamily& family, FontStyle style) {
  const auto wanted = static_cast<size_t>(style);
  // Flipping the slant bit keeps the rest of the style, so an italic face gives way to its upright
  // partner before just any face is taken.
  const size_t other_slant = wanted ^ static_cast<size_t>(FontStyle::Italic);
  if (family.faces[wanted]) return family.faces[wanted].Get();
  if (family.faces[other_slant]) return family.faces[other_slant].Get();
  const auto any =
      std::ranges::find_if(family.faces, [](const Ref<Typeface>& face) { return face != nullptr; });
  return any == family.faces.end() ? nullptr : any->Get();
}

void FontHost::load_system_fonts() {
  // Once a default exists, later calls return here. If no file could be loaded, the next call
  // tries them all again.
  if (default_typeface_) return;
  families_.clear();
  for (const SystemFont& font : kSystemFonts) {
    const std::optional<PoolBuffer> file = ReadWholeFile(font.file, kMaxFontFileSize);
    const Ref<Typeface> face = file ? Typeface::FromBytes(*file, ++last_id_) : nullptr;
    if (!face) continue;
    // If DroidSans.ttf is missing, DroidSans-Bold.ttf has no family to join and starts one without
    // names.
    if (!font.names.empty() || families_.empty())
      families_.push_back({.faces = {}, .names = font.names});
    families_.back().faces[static_cast<size_t>(face->Style())] = face;
  }
  if (!families_.empty()) default_typeface_ = find_best_face(families_.front(), FontStyle::Normal);
}

Typeface* FontHost::DefaultTypeface() {
  load_system_fonts();
  return default_typeface_.Get();
}

Ref<Typeface> FontHost::CreateTypefaceFromStream(ByteView file) {
  Ref<Typeface> face = Typeface::FromBytes(file, ++last_id_);
  // Drops the entries of released typefaces; the others keep their order in the chain.
  std::erase(stream_typefaces_, nullptr);
  if (face) stream_typefaces_.emplace_back(face);
  return face;
}

Typeface* FontHost::NextLogicalFont(const Typeface* current) const {
  // Released typefaces still in the list count towards this limit.
  const auto chain =
      std::span(stream_typefaces_).first(std::min(stream_typefaces_.size(), kMaxFallbackFonts));
  auto next = current ? std::find(chain.begin(), chain.end(), current) : chain.end();
  // A null or unknown `current` starts the chain from its beginning. After the last live typeface
  // the result is null, which lets a caller's walk end.
  next = next == chain.end() ? chain.begin() : next + 1;
  next =
      std::find_if(next, chain.end(), [](const Weak<Typeface>& face) { return face != nullptr; });
  return next == chain.end() ? nullptr : next->Get();
}

Typeface* FontHost::find_from_uniqueID(uint32_t id) const {
  for (const Weak<Typeface>& face : stream_typefaces_) {
    if (face && face->UniqueId() == id) return face.Get();
  }
  for (const FontFamily& family : families_) {
    for (const Ref<Typeface>& face : family.faces) {
      if (face && face->UniqueId() == id) return face.Get();
    }
  }
  return nullptr;
}
