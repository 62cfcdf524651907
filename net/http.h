// HTTP/1.1 GET over one connection that stays open.
#pragma once

#include <optional>

#include "net/support.h"
#include "platform/base/pool.h"

inline constexpr size_t kMaxHttpHeader = 16 << 10;
inline constexpr size_t kMaxDownload = 64 << 20;
// How long a server may take over the header, and then over each next piece of the body.
inline constexpr uint64_t kHttpIdleLimit = Seconds(30);

// Puts a response together from the pieces in which it arrives.
class HttpResponse {
 public:
  static constexpr size_t kMaxPiece = 4096;

  // False when the response is of no use: not "200", without a length, or too large.
  bool Add(ByteView piece);
  bool IsComplete() const { return body_ && received_ >= length_; }
  size_t Length() const { return length_; }
  size_t Received() const { return received_; }
  // With whatever came beyond the length in the last piece.
  PoolBuffer TakeBody() { return {body_->Release(), received_}; }

 private:
  bool ParseHeader();

  std::string header_;
  std::optional<PoolBuffer> body_;
  size_t length_ = 0;
  size_t received_ = 0;
};

// Both are 0 unless a body is being received.
struct DownloadProgress {
  size_t total = 0;
  size_t received = 0;
};

struct HttpInstance {
  Ipv4Address station{};
  Ipv4Address mask{};
  DownloadProgress progress;
  std::function<void()> on_progress;  // Called after each piece of a body.
  Bytes buffer;
  efi::Tcp4::Data data{};
  NetworkRequest request;
  NetworkChild<efi::Tcp4> tcp;
};

// Leaves `address` alone unless the text is a dotted quad.
void HTTP_StrToIp(std::u16string_view text, Ipv4Address& address);
void HTTP_Init(HttpInstance& http, const CableIpConfig& link);
// `routes` may be null.
Status HTTP_Connect(efi::Handle device, const CableIpConfig* routes, const Ipv4Address& server,
                    HttpInstance& http);
Status HTTP_GET(HttpInstance& http, std::string_view host, std::string_view path);
Status HTTP_RecieveFile(HttpInstance& http, PoolBuffer& body);
void HTTP_Disconnect(HttpInstance& http);

// The decimal number at the start of the text, after any blanks.
std::optional<uint64_t> LeadingNumber(std::string_view text);
