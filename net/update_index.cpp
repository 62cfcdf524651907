#include "net/update_index.h"

#include <algorithm>

#include "platform/base/debug.h"

namespace {

constexpr size_t kMaxEntries = 20;
constexpr size_t kMaxPathLength = 99;
constexpr std::string_view kVersionTag = "<version>";

// `text` runs from after an entry's version tag up to the next entry.
std::optional<IdexData> ParseEntry(std::string_view text) {
  const uint64_t version = LeadingNumber(text).value_or(0);
  DebugPrint("Version=%04d\n", version);
  for (const std::string_view tag : {"<release-date>", "<path>"}) {
    const size_t start = text.find(tag);
    if (start == text.npos) {
      DebugPrint("can't find %a\n", tag);
      return std::nullopt;
    }
    text.remove_prefix(start);
  }

  std::string_view path = text.substr(0, text.find('\n'));
  if (path.ends_with('\r')) path.remove_suffix(1);
  const char separator = path.find('\\') != path.npos ? '\\' : '/';
  const size_t first = path.find(separator);
  const size_t last = path.rfind(separator);
  if (first == path.npos || last + 1 == path.size()) {
    DebugPrint("GetPath: can't find symbol\n");
    return std::nullopt;
  }
  return IdexData{version, std::string(path.substr(first, last - first)),
                  std::string(path.substr(last + 1))};
}

}  // namespace

IdexData AnalyzeIdx(std::string_view text) {
  std::optional<IdexData> newest;
  size_t start = text.find(kVersionTag);
  if (start == text.npos) DebugPrint("can't find <version>\n");
  for (size_t count = 0; count < kMaxEntries && start != text.npos; ++count) {
    text.remove_prefix(start + kVersionTag.size());
    start = text.find(kVersionTag);
    auto entry = ParseEntry(text.substr(0, start));
    if (entry && (!newest || entry->Version >= newest->Version)) newest = std::move(entry);
  }
  return newest.value_or(IdexData());
}

Status GET_Idx(HttpInstance& http, std::string_view host, std::string_view path, IdexData& newest) {
  PoolBuffer body;
  const Status status = HTTP_Request(http, host, path, body);
  DebugPrint("HTTP_RecieveFile end, Status = %r\ncontentBufferSize = %d\n", status, body.size());
  if (IsError(status)) return status;
  newest = AnalyzeIdx({reinterpret_cast<const char*>(body.data()), body.size()});
  DebugPrint("Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest.Version);
  return status;
}

std::optional<std::string> DownloadPath(const IdexData& entry) {
  if (entry.Name.empty() || entry.ROMPath.size() + entry.Name.size() >= kMaxPathLength)
    return std::nullopt;
  std::string path = entry.ROMPath + '/' + entry.Name;
  if (!std::ranges::all_of(path, [](uint8_t c) { return c > ' ' && c <= '~'; }))
    return std::nullopt;
  std::ranges::replace(path, '\\', '/');
  return path;
}
