// The only program of the test's Linux system. It prints what the firmware has handed over, asks
// for the firmware's setup and restarts the machine.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/reboot.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kVariables = "/sys/firmware/efi/efivars/";
const std::string kGlobalGuid = "-8be4df61-93ca-11d2-aa0d-00e098032b8c";

void Check(long result, const char* step) {
  if (result < 0) perror(step);
}

void MountFileSystems() {
  Check(mkdir("/sys", S_IRWXU), "mkdir");
  Check(mount("sysfs", "/sys", "sysfs", 0, nullptr), "sysfs");
  Check(syscall(SYS_finit_module, open("/efivarfs.ko", O_RDONLY), "", 0), "module");
  Check(mount("efivarfs", kVariables.c_str(), "efivarfs", 0, nullptr), "efivarfs");
}

void PrintStartOf(const std::filesystem::path& path) {
  uint8_t bytes[64];
  const int file = open(path.c_str(), O_RDONLY);
  const ssize_t size = read(file, bytes, sizeof bytes);
  close(file);
  printf("init: %s [", path.filename().c_str());
  for (ssize_t i = 0; i < size; ++i) printf("%02x", bytes[i]);
  printf("]\n");
}

void PrintFolder(const std::string& folder) {
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    PrintStartOf(entry.path());
}

void RequestFirmwareSetup() {
  const struct [[gnu::packed]] {
    uint32_t attributes = 7;  // Non-volatile, for boot services and run time.
    uint64_t boot_to_firmware_ui = 1;
  } request;
  const std::string path = kVariables + "OsIndications" + kGlobalGuid;
  const int file = open(path.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  Check(write(file, &request, sizeof request), "OsIndications");
}

}  // namespace

int main() {
  MountFileSystems();
  PrintFolder(kVariables);
  PrintStartOf("/sys/firmware/acpi/tables/BGRT");
  PrintFolder("/sys/firmware/acpi/bgrt");
  RequestFirmwareSetup();
  printf("init: done\n");
  fflush(stdout);
  tcdrain(STDOUT_FILENO);
  return reboot(RB_AUTOBOOT);
}
