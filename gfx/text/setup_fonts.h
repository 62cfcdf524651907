// The fonts of a setup run, which labels choose by the GUID of their firmware file.
#pragma once

#include <optional>
#include <vector>

#include "gfx/run/run_part.h"
#include "gfx/text/typeface.h"
#include "platform/uefi/guid.h"

// In fallback order. The first is the labels' default.
constexpr Guid kTextFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
constexpr Guid kSymbolFontFile = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
constexpr Guid kEastAsianFontFile = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

struct FontTableEntry {
  Guid guid;
  Ref<Typeface> typeface;  // Null when the file is not a font.
};

class LoadedFontTable {
 public:
  // The fonts of the current run.
  static LoadedFontTable& GetInstance() { return RunPart<LoadedFontTable>::Get(); }

  // Reads the three fonts from the firmware volumes, in place of those loaded before. A missing
  // file is skipped.
  void LoadSetupFonts();
  void Add(const Guid& guid, ByteView file);
  void Clear() { entries_.clear(); }

  // The font with that GUID, else the first. The built-in font stands in for a missing or damaged
  // one.
  Typeface* Choose(const std::optional<Guid>& guid) const;

 private:
  std::vector<FontTableEntry> entries_;
};
