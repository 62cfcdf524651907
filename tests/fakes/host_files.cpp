/*
 * Moves whole files in binary between the disk and the tests, below two folders that the build
 * passes in as string macros. Both readers share one helper, which aborts the process when a file
 * can't be opened.
 */
#include "tests/fakes/host_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

Bytes ReadHostFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::abort();
  }
  // Opened at its end, so the position is the size; the read needs the seek back to 0.
  Bytes bytes(file.tellg());
  file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
  return bytes;
}

}  // namespace

Bytes ReadSourceFile(const std::string& path) {
  return ReadHostFile(SOURCE_FOLDER "/" + path);
}

Bytes ReadBuiltFile(const std::string& path) {
  return ReadHostFile(BUILD_FOLDER "/" + path);
}

void WriteBuiltFile(const std::string& path, ByteView bytes) {
  const std::filesystem::path target = BUILD_FOLDER "/" + path;
  std::filesystem::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}
