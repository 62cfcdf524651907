// A program of the build: reads the built-in setup data with the driver's own reader, so that an
// image that the driver would refuse stops the build. The seal proves only that the bytes are as
// built, and the driver reads the pages only when setup is entered, long after it has taken over
// the form browser; a refused image would then leave the machine with no setup at all.
//
//   setup_data_check FILE
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/base/setup_data.h"

namespace {

// Built-in setup data is a few dozen kilobytes; this is far beyond any.
constexpr long kMaxImageSize = 16L << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::vector<uint8_t>> ReadWholeFile(const char* name) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
  const long size = std::ftell(file.get());
  if (size < 0 || size > kMaxImageSize || std::fseek(file.get(), 0, SEEK_SET) != 0)
    return std::nullopt;
  std::vector<uint8_t> bytes(size);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setup_data_check FILE\n");
    return 2;
  }
  const auto image = ReadWholeFile(argv[1]);
  if (!image) {
    std::fprintf(stderr, "%s: error: cannot read the built-in setup data\n", argv[1]);
    return 1;
  }
  if (!ParseSetupData(*image)) {
    std::fprintf(stderr,
                 "%s: error: the setup driver's reader refuses this built-in setup data, so "
                 "setup could not be opened; the form compiler has written a malformed image\n",
                 argv[1]);
    return 1;
  }
  return 0;
}
