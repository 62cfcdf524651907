#include "net/client_log.h"

#include "platform/base/format.h"

bool Failed(Status status, std::string_view format) {
  if (IsError(status)) DebugPrint(format, status);
  return IsError(status);
}

std::string AddressText(const Ipv4Address& address) {
  return Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}
