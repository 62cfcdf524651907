// The UEFI status codes.
#pragma once

#include <cstdint>

inline constexpr uint64_t kStatusErrorBit = 1ULL << 63;

enum class Status : uint64_t {
  Success = 0,
  WarnUnknownGlyph = 1,
  WarnDeleteFailure = 2,
  WarnWriteFailure = 3,
  WarnBufferTooSmall = 4,
  LoadError = kStatusErrorBit | 1,
  InvalidParameter,
  Unsupported,
  BadBufferSize,
  BufferTooSmall,
  NotReady,
  DeviceError,
  WriteProtected,
  OutOfResources,
  VolumeCorrupted,
  VolumeFull,
  NoMedia,
  MediaChanged,
  NotFound,
  AccessDenied,
  NoResponse,
  NoMapping,
  Timeout,
  NotStarted,
  AlreadyStarted,
  Aborted,
  IcmpError,
  TftpError,
  ProtocolError,
  IncompatibleVersion,
  SecurityViolation,
  CrcError,
  EndOfMedia,
  EndOfFile = kStatusErrorBit | 31,
  InvalidLanguage,
  CompromisedData,
  ConnectionFin = kStatusErrorBit | 104,
  ConnectionReset,
  ConnectionRefused,
};
static_assert(static_cast<uint64_t>(Status::EndOfMedia) == (kStatusErrorBit | 28));

constexpr bool IsError(Status status) {
  return (static_cast<uint64_t>(status) & kStatusErrorBit) != 0;
}
