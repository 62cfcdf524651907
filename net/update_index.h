// The server's list of the images for a board.
#pragma once

#include "net/http.h"

struct IdexData {
  // What an index without an entry stands for: older than any firmware.
  static constexpr uint64_t kNoVersion = 315;

  uint64_t Version = kNoVersion;
  std::string ROMPath;
  std::string Name;
};

// The complete entry with the highest version among the first twenty; of equal ones, the last.
IdexData AnalyzeIdx(std::string_view text);
Status GET_Idx(HttpInstance& http, std::string_view host, std::string_view path, IdexData& newest);

// The entry's path for a request. Nothing when it has none, or one that is not safe to send.
std::optional<std::string> DownloadPath(const IdexData& entry);
