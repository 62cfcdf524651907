// HTTP/1.1 GET over one connection that stays open while the server keeps it open.
#pragma once

#include <algorithm>
#include <optional>

#include "net/link_config.h"
#include "net/stack_requests.h"
#include "platform/base/bytes.h"
#include "platform/base/pool.h"

// A bad answer from the server.
inline constexpr Status kBadResponse{~uint64_t{0}};

inline constexpr size_t kMaxHttpHeader = 16 << 10;
// For a body as it comes, and for it once its content coding is undone.
inline constexpr size_t kMaxDownload = 64 << 20;
// How long a server may leave a response without a next piece.
inline constexpr uint64_t kHttpIdleLimit = Seconds(30);
// How long one response may take as a whole, however steadily it comes: 64 MiB at 600 kbit/s.
inline constexpr uint64_t kHttpDownloadLimit = Seconds(15 * 60);

// What the bytes of a response so far amount to.
enum class HttpRead : uint8_t { NeedsMore, Complete, Refused };

// Puts a response together from the pieces in which it arrives. Bytes past its end are dropped,
// and the connection is not kept for them.
class HttpResponse {
 public:
  static constexpr size_t kMaxPiece = 4096;

  // Refused when the response is of no use: without its status line first, not "200" after any
  // interim responses, with neither a length nor chunks from a server that does not say it closes,
  // too large, with a coding that cannot be undone, or with framing that breaks its own rules. A
  // refusal stands for every later piece.
  HttpRead Add(ByteView piece);
  // The server has closed the connection cleanly: that ends a body that runs to the close.
  HttpRead End();
  bool IsComplete() const;
  // 0 for a body in chunks or one that runs to the close, whose length is not known before its end.
  size_t Length() const { return length_; }
  size_t Received() const { return received_; }
  // Whether a status line has come.
  bool IsStarted() const { return started_; }
  // That of the final response, once its header is whole; 0 before.
  uint64_t Code() const { return code_; }
  // Whether the server leaves the connection open for another request.
  bool KeepsOpen() const { return keeps_open_; }
  // With its content coding undone; nothing when that fails.
  std::optional<PoolBuffer> TakeBody();

 private:
  enum class Coding { None, Gzip, Deflate };
  enum class Framing { Length, Chunks, UntilClose };
  enum class Chunk { Size, Data, DataEnd, Trailer, Done };

  bool AddBytes(ByteView piece);
  // Takes from the piece what belongs to the header of this response, or of an interim one.
  bool AddHeader(ByteView& piece);
  // A final response's body is allocated; an interim response's header is dropped.
  bool ParseHeader();
  void KeepOpenAsTheServerSays();
  bool ReadContentCoding();
  bool ReadFraming();
  // Takes from the piece what belongs to the chunks.
  bool AddChunks(ByteView& piece);
  bool EndChunkLine(std::string_view line);
  // Grows the body as chunks, or a body that runs to the close, arrive.
  bool Store(ByteView bytes);

  bool refused_ = false;
  bool started_ = false;
  uint64_t code_ = 0;
  std::string header_;
  size_t interim_size_ = 0;  // The headers of interim responses, which count against the limit.
  std::optional<PoolBuffer> body_;
  size_t length_ = 0;
  size_t received_ = 0;
  bool keeps_open_ = false;
  Coding coding_ = Coding::None;
  Framing framing_ = Framing::Length;
  bool closed_ = false;
  Chunk chunk_ = Chunk::Size;
  size_t chunk_left_ = 0;
  size_t trailer_size_ = 0;
  std::string line_;
};

// Both are 0 unless a body is being received. The bytes are those that come over the connection,
// before any content coding is undone.
struct DownloadProgress {
  static constexpr uint64_t kComplete = 100;

  // 0 while it is not known: for a body in chunks, or one that runs to the server's close.
  size_t total = 0;
  size_t received = 0;

  // Nothing while the total is not known.
  std::optional<uint64_t> Percent() const {
    if (total == 0) return std::nullopt;
    return std::min<uint64_t>(received, total) * kComplete / total;
  }
};

struct HttpInstance {
  Ipv4Address station{};
  Ipv4Address mask{};
  // Where the connection goes, so that it can be opened again.
  efi::Handle device = nullptr;
  const CableIpConfig* routes = nullptr;
  Ipv4Address server{};
  // Connected, and the server has not said that it closes.
  bool open = false;
  // A response has come whole on this connection.
  bool answered = false;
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
// `routes` may be null; it must last as long as the instance.
Status HTTP_Connect(efi::Handle device, const CableIpConfig* routes, const Ipv4Address& server,
                    HttpInstance& http);
Status HTTP_GET(HttpInstance& http, std::string_view host, std::string_view path);
// The response to the request just sent. After a failure, `resend` tells whether the request may
// go again on a new connection: no answer began, or the server answered 408 on a connection that
// had carried an earlier response. The caller closes the connection after a failure.
Status HTTP_RecieveFile(HttpInstance& http, PoolBuffer& body, bool& resend);
// A GET and its response. When the server has closed the connection, or said that it would, the
// connection is opened again, once, and the request sent again; so too when the failure allows a
// resend. A failure closes the connection.
Status HTTP_Request(HttpInstance& http, std::string_view host, std::string_view path,
                    PoolBuffer& body);
void HTTP_Disconnect(HttpInstance& http);

// The decimal number at the start of the text, after any blanks.
std::optional<uint64_t> LeadingNumber(std::string_view text);
