#include "net/http.h"

#include "net/client_log.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr uint16_t kPort = 80;
constexpr uint64_t kConnectLimit = Seconds(20);
constexpr uint64_t kCloseLimit = Seconds(3);
constexpr uint64_t kFirstInterim = 100;
constexpr uint64_t kSwitchingProtocols = 101;
constexpr uint64_t kFirstFinal = 200;
constexpr uint64_t kOk = 200;
constexpr uint64_t kRequestTimeout = 408;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// The longest line of a chunk's size, or of the end of its data, that is kept.
constexpr size_t kMaxChunkLine = 1024;

constexpr efi::Tcp4::Options kTcpOptions{.receive_buffer_size = 65535,
                                         .send_buffer_size = 65535,
                                         .max_syn_backlog = 5,
                                         .connection_timeout = 15,
                                         .data_retries = 12,
                                         .fin_timeout = 2,
                                         .time_wait_timeout = 1,
                                         .keep_alive_probes = 6,
                                         .keep_alive_time = 7200,
                                         .keep_alive_interval = 30,
                                         .nagle = true};

// "HTTP/1.", the minor version, a space and the code; then a space or the end of the line.
constexpr std::string_view kStatusLineStart = "HTTP/1.# ###";
constexpr size_t kCodeOffset = 9;
constexpr size_t kCodeDigits = 3;

// Whether the text can be the start of a status line, as far as it goes.
bool MayStartStatusLine(std::string_view text) {
  const size_t end = kStatusLineStart.size();
  for (size_t index = 0; index < std::min(text.size(), end); ++index) {
    const char expected = kStatusLineStart[index];
    if (expected == '#' ? !IsAsciiDigit(text[index]) : text[index] != expected) return false;
  }
  return text.size() <= end || text[end] == ' ' || text[end] == '\r';
}

// Lines end with CR LF, and neither stands anywhere else: a reader on the way that took either
// alone for a line's end would see other fields than ours. A CR at the end may yet be followed by
// its LF. Only the bytes from `from` on are looked at, each with the one before it.
bool HasBareLineBreak(std::string_view text, size_t from) {
  for (size_t index = from; index < text.size(); ++index) {
    const bool after_cr = index > 0 && text[index - 1] == '\r';
    if (text[index] == '\n' ? !after_cr : after_cr) return true;
  }
  return false;
}

bool IsTokenCharacter(char c) {
  constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return IsAsciiDigit(c) || IsAsciiLetter(c) || kMarks.find(c) != kMarks.npos;
}

// Every line below the status line is a name, a colon and a value. No whitespace stands before
// the colon: a reader on the way might take the name without it and frame the body otherwise.
bool HasWellFormedFields(std::string_view header) {
  std::string_view fields = header.substr(header.find(kLineEnd) + kLineEnd.size());
  fields.remove_suffix(kLineEnd.size());  // The empty line that ends the header.
  while (!fields.empty()) {
    const size_t end = std::min(fields.find(kLineEnd), fields.size());
    const std::string_view field = fields.substr(0, end);
    fields.remove_prefix(std::min(end + kLineEnd.size(), fields.size()));
    const size_t colon = field.find(':');
    if (colon == 0 || colon == field.npos ||
        !std::ranges::all_of(field.substr(0, colon), IsTokenCharacter)) {
      DebugPrint("Malformed field line %a\n", field);
      return false;
    }
  }
  return true;
}

uint64_t GetResponseCode(std::string_view header) {
  return ParseUnsigned(Widen(header.substr(kCodeOffset, kCodeDigits))).value_or(0);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

std::string_view TrimSpaces(std::string_view text) {
  constexpr std::string_view kSpaces = " \t";
  text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
  return text.substr(0, text.find_last_not_of(kSpaces) + 1);
}

// Each folded line joined to the line above it by one space. One below the status line joins
// it, where no field is looked for.
std::string Unfold(std::string_view header) {
  constexpr std::string_view kBlanks = " \t";
  std::string unfolded;
  for (size_t line = 0; line < header.size();) {
    size_t end = header.find(kLineEnd, line);
    end = end == header.npos ? header.size() : end + kLineEnd.size();
    const std::string_view text = header.substr(line, end - line);
    if (line > 0 && kBlanks.find(text.front()) != kBlanks.npos) {
      unfolded.resize(unfolded.size() - kLineEnd.size());
      unfolded += ' ';
      unfolded += text.substr(text.find_first_not_of(kBlanks));
    } else {
      unfolded += text;
    }
    line = end;
  }
  return unfolded;
}

// The values of every field of that name, as one comma-separated list, as a list may be split.
std::optional<std::string> FieldList(std::string_view header, std::string_view name) {
  std::optional<std::string> list;
  size_t line = header.find(kLineEnd);
  while (line != header.npos) {
    line += kLineEnd.size();
    const size_t end = header.find(kLineEnd, line);
    const std::string_view field = header.substr(line, end - line);
    const size_t colon = field.find(':');
    if (colon != field.npos && EqualsIgnoringCase(field.substr(0, colon), name)) {
      list = list ? *list + ',' : std::string();
      list->append(TrimSpaces(field.substr(colon + 1)));
    }
    line = end;
  }
  return list;
}

// Each element of the list must be a decimal number, and all the same number.
std::optional<uint64_t> ContentLength(std::string_view list) {
  std::optional<uint64_t> length;
  for (const std::string_view item : Split(list, ',')) {
    const auto value = ParseUnsigned(Widen(TrimSpaces(item)));
    if (!value || (length && *length != *value)) return std::nullopt;
    length = value;
  }
  return length;
}

// The elements of a comma-separated list, without the empty ones that a list may hold.
std::vector<std::string_view> ListElements(std::string_view list) {
  std::vector<std::string_view> elements;
  for (const std::string_view item : Split(list, ',')) {
    if (const std::string_view element = TrimSpaces(item); !element.empty())
      elements.push_back(element);
  }
  return elements;
}

// Whether a comma-separated list holds the token, whatever its case.
bool HasToken(std::string_view list, std::string_view token) {
  return std::ranges::any_of(ListElements(list), [&](std::string_view element) {
    return EqualsIgnoringCase(element, token);
  });
}

// Two bytes that name deflate with a window zlib can hold, and together are a multiple of 31.
bool HasZlibHeader(ByteView coded) {
  constexpr uint8_t kDeflate = 8;
  constexpr uint8_t kLargestWindow = 7;
  constexpr unsigned kCheckDivisor = 31;
  if (coded.size() < 2) return false;
  const unsigned method = coded[0] & 0x0F;
  const unsigned window = coded[0] >> 4;
  return method == kDeflate && window <= kLargestWindow &&
         (coded[0] << 8 | coded[1]) % kCheckDivisor == 0;
}

// What is around the deflate data.
enum class Wrapper { Gzip, ZlibOrNone };

// A gzip body may hold several members, each ending where the next begins. Nothing for a damaged
// or cut stream, for one with bytes after its end, or for one that decodes to more than a
// download may hold.
std::optional<PoolBuffer> Inflate(ByteView coded, Wrapper wrapper) {
  constexpr size_t kFirstSize = 64 << 10;
  constexpr int kGzip = MAX_WBITS + 16;
  const bool is_gzip = wrapper == Wrapper::Gzip;
  // Some servers send a bare deflate stream without the zlib header.
  const int window_bits = is_gzip ? kGzip : HasZlibHeader(coded) ? MAX_WBITS : -MAX_WBITS;
  z_stream stream{};
  if (inflateInit2(&stream, window_bits) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<uint8_t*>(coded.data());
  stream.avail_in = static_cast<uInt>(coded.size());
  std::optional<PoolBuffer> output;
  size_t size = 0;
  int result = Z_OK;
  while (result == Z_OK) {
    if (!output || size == output->size()) {
      const size_t capacity = output ? std::min(output->size() * 2, kMaxDownload) : kFirstSize;
      auto larger = output && size == kMaxDownload ? std::nullopt : PoolBuffer::Allocate(capacity);
      if (!larger) break;
      if (output) std::ranges::copy(*output, larger->data());
      output = std::move(larger);
    }
    stream.next_out = output->data() + size;
    stream.avail_out = static_cast<uInt>(output->size() - size);
    result = inflate(&stream, Z_NO_FLUSH);
    size = output->size() - stream.avail_out;
    if (result == Z_STREAM_END && is_gzip && stream.avail_in > 0) result = inflateReset(&stream);
  }
  const bool ended = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!ended) return std::nullopt;
  return PoolBuffer(output->Release(), size);
}

template <typename Operation>
Status Transfer(HttpInstance& http, Operation operation, bool push) {
  const auto size = static_cast<uint32_t>(http.buffer.size());
  http.data = {push, false, size, 1, {size, http.buffer.data()}};
  return http.request.Run(http.tcp, operation, &http.data, kHttpIdleLimit);
}

Status Reconnect(HttpInstance& http) {
  DebugPrint("HTTP Reconnect\n");
  HTTP_Disconnect(http);
  return HTTP_Connect(http.device, http.routes, http.server, http);
}

}  // namespace

std::optional<uint64_t> LeadingNumber(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return ParseUnsigned(Widen(text.substr(0, text.find_first_not_of("0123456789"))));
}

bool HttpResponse::ParseHeader() {
  const uint64_t code = GetResponseCode(header_);
  DebugPrint("GetResponseCode 2 code = %d\n", code);
  // An interim response says only that the final one is on its way. We never ask to switch
  // protocols.
  if (code >= kFirstInterim && code < kFirstFinal && code != kSwitchingProtocols) {
    interim_size_ += header_.size();
    header_.clear();
    return true;
  }
  code_ = code;
  if (code != kOk) return false;
  header_ = Unfold(header_);
  if (!HasWellFormedFields(header_)) return false;

  KeepOpenAsTheServerSays();
  return ReadContentCoding() && ReadFraming();
}

void HttpResponse::KeepOpenAsTheServerSays() {
  const std::string connection = FieldList(header_, "Connection").value_or("");
  const bool is_old = header_.starts_with("HTTP/1.0");
  const bool server_keeps = is_old ? HasToken(connection, "keep-alive") : true;
  // Framing that another reader on the way could have taken otherwise.
  const bool has_transfer_coding = FieldList(header_, "Transfer-Encoding").has_value();
  const bool framing_in_doubt =
      has_transfer_coding && (is_old || FieldList(header_, "Content-Length"));
  keeps_open_ = server_keeps && !HasToken(connection, "close") && !framing_in_doubt;
}

bool HttpResponse::ReadContentCoding() {
  const std::string list = FieldList(header_, "Content-Encoding").value_or("");
  const auto codings = ListElements(list);
  if (codings.size() > 1) {
    DebugPrint("Content-Encoding %a is not supported\n", list);
    return false;
  }
  const std::string_view coding = codings.empty() ? "identity" : codings.front();
  if (EqualsIgnoringCase(coding, "gzip") || EqualsIgnoringCase(coding, "x-gzip")) {
    coding_ = Coding::Gzip;
  } else if (EqualsIgnoringCase(coding, "deflate")) {
    coding_ = Coding::Deflate;
  } else if (!EqualsIgnoringCase(coding, "identity")) {
    DebugPrint("Content-Encoding %a is not supported\n", list);
    return false;
  }
  return true;
}

bool HttpResponse::ReadFraming() {
  if (const auto transfer = FieldList(header_, "Transfer-Encoding")) {
    // The codings in the order that the server applied them. Chunked must come last, and it is
    // the only one that is undone.
    const auto codings = ListElements(*transfer);
    if (codings.size() != 1 || !EqualsIgnoringCase(codings.front(), "chunked")) {
      DebugPrint("Transfer-Encoding %a is not supported\n", *transfer);
      return false;
    }
    framing_ = Framing::Chunks;
    chunk_ = Chunk::Size;
    body_ = PoolBuffer::Allocate(kMaxPiece);
    return body_.has_value();
  }
  if (const auto list = FieldList(header_, "Content-Length")) {
    const auto length = ContentLength(*list);
    if (!length || *length > kMaxDownload) return false;
    length_ = *length;
    DebugPrint("MediaDataSize = %d\n", length_);
    body_ = PoolBuffer::Allocate(length_);
    return body_.has_value();
  }
  // Without a length, only the server's close can tell where the body ends.
  if (keeps_open_) return false;
  framing_ = Framing::UntilClose;
  body_ = PoolBuffer::Allocate(kMaxPiece);
  return body_.has_value();
}

bool HttpResponse::IsComplete() const {
  switch (framing_) {
    case Framing::Length:
      return body_ && received_ >= length_;
    case Framing::Chunks:
      return chunk_ == Chunk::Done;
    case Framing::UntilClose:
      return closed_;
  }
  return false;
}

bool HttpResponse::Store(ByteView bytes) {
  if (!Fits(kMaxDownload, received_, bytes.size())) return false;
  if (!Fits(body_->size(), received_, bytes.size())) {
    const size_t capacity = std::max(body_->size() * 2, received_ + bytes.size());
    auto larger = PoolBuffer::Allocate(std::min(capacity, kMaxDownload));
    if (!larger) return false;
    std::ranges::copy(ByteView(*body_).first(received_), larger->data());
    body_ = std::move(larger);
  }
  std::ranges::copy(bytes, body_->data() + received_);
  received_ += bytes.size();
  return true;
}

bool HttpResponse::EndChunkLine(std::string_view line) {
  switch (chunk_) {
    case Chunk::Size: {
      const auto size = ParseUnsigned(Widen(line.substr(0, line.find_first_of("; \t"))), 16);
      if (!size || !Fits(kMaxDownload, received_, *size)) return false;
      chunk_left_ = *size;
      chunk_ = chunk_left_ == 0 ? Chunk::Trailer : Chunk::Data;
      return true;
    }
    case Chunk::DataEnd:
      chunk_ = Chunk::Size;
      return line.empty();
    case Chunk::Trailer:
      if (line.empty()) chunk_ = Chunk::Done;
      return true;
    default:
      return false;
  }
}

bool HttpResponse::AddChunks(ByteView& piece) {
  while (!piece.empty() && chunk_ != Chunk::Done) {
    if (chunk_ == Chunk::Data) {
      const size_t size = std::min(piece.size(), chunk_left_);
      if (!Store(piece.first(size))) return false;
      piece = piece.subspan(size);
      chunk_left_ -= size;
      if (chunk_left_ == 0) chunk_ = Chunk::DataEnd;
      continue;
    }
    const size_t end = std::ranges::find(piece, '\n') - piece.begin();
    const ByteView taken = piece.first(std::min(end + 1, piece.size()));
    const size_t known = line_.size();
    line_.append(taken.begin(), taken.end());
    piece = piece.subspan(taken.size());
    if (HasBareLineBreak(line_, known)) return false;
    // A trailer field may be as long as the trailer section may be.
    if (chunk_ == Chunk::Trailer) {
      trailer_size_ += taken.size();
      if (trailer_size_ > kMaxHttpHeader) return false;
    } else if (line_.size() > kMaxChunkLine) {
      return false;
    }
    if (!line_.ends_with('\n')) continue;
    std::string_view line(line_);
    line.remove_suffix(kLineEnd.size());
    if (!EndChunkLine(line)) return false;
    line_.clear();
  }
  return true;
}

HttpRead HttpResponse::Add(ByteView piece) {
  if (!refused_ && !AddBytes(piece)) refused_ = true;
  if (refused_) return HttpRead::Refused;
  return IsComplete() ? HttpRead::Complete : HttpRead::NeedsMore;
}

HttpRead HttpResponse::End() {
  closed_ = framing_ == Framing::UntilClose && body_;
  refused_ = refused_ || !IsComplete();
  return refused_ ? HttpRead::Refused : HttpRead::Complete;
}

bool HttpResponse::AddHeader(ByteView& piece) {
  const size_t known = header_.size();
  header_.append(piece.begin(), piece.end());
  if (!MayStartStatusLine(header_)) return false;
  started_ = started_ || header_.size() >= kStatusLineStart.size();
  const size_t end = header_.find(kHeaderEnd, known - std::min(known, kHeaderEnd.size() - 1));
  if (end == header_.npos) {
    piece = {};
    return Fits(kMaxHttpHeader, interim_size_, header_.size()) && !HasBareLineBreak(header_, known);
  }
  header_.resize(end + kHeaderEnd.size());
  piece = piece.subspan(header_.size() - known);
  return Fits(kMaxHttpHeader, interim_size_, header_.size()) && !HasBareLineBreak(header_, known) &&
         ParseHeader();
}

bool HttpResponse::AddBytes(ByteView piece) {
  while (!body_) {
    if (!AddHeader(piece)) return false;
    if (!body_ && piece.empty()) return true;
  }
  switch (framing_) {
    case Framing::Length: {
      const ByteView body = piece.first(std::min(piece.size(), length_ - received_));
      std::ranges::copy(body, body_->data() + received_);
      received_ += body.size();
      piece = piece.subspan(body.size());
      break;
    }
    case Framing::Chunks:
      if (!AddChunks(piece)) return false;
      break;
    case Framing::UntilClose:
      if (!Store(piece)) return false;
      piece = {};
      break;
  }
  // Whatever they are, they belong to no request of ours.
  if (!piece.empty()) keeps_open_ = false;
  return true;
}

std::optional<PoolBuffer> HttpResponse::TakeBody() {
  if (!body_) return std::nullopt;
  const ByteView coded = ByteView(*body_).first(received_);
  switch (coding_) {
    case Coding::Gzip:
      return Inflate(coded, Wrapper::Gzip);
    case Coding::Deflate:
      return Inflate(coded, Wrapper::ZlibOrNone);
    default:
      return PoolBuffer(body_->Release(), received_);
  }
}

void HTTP_StrToIp(std::u16string_view text, Ipv4Address& address) {
  constexpr std::u16string_view kSpaces = u" \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
  const auto parts = Split(text.substr(0, text.find_first_of(kSpaces)), u'.');
  Ipv4Address parsed{};
  if (parts.size() != parsed.size()) return;
  for (size_t index = 0; index < parsed.size(); ++index) {
    const auto octet = ParseUnsigned(parts[index]);
    if (!octet || *octet > UINT8_MAX) return;
    parsed[index] = static_cast<uint8_t>(*octet);
  }
  address = parsed;
}

void HTTP_Init(HttpInstance& http, const CableIpConfig& link) {
  DebugPrint("HTTP Init Start\n");
  http.station = link.station;
  http.mask = link.mask;
}

Status HTTP_Connect(efi::Handle device, const CableIpConfig* routes, const Ipv4Address& server,
                    HttpInstance& http) {
  if (!device) return Status::Aborted;
  http.device = device;
  http.routes = routes;
  http.server = server;
  DebugPrint("HTTP Connect\nRemoteAddr = %a \nRemotePort = %d\n", AddressText(server), kPort);
  Status status = http.tcp.Create(device);
  if (Failed(status, "Open Tcp4 Protocol Fail\n")) return status;
  const efi::Tcp4::Config config{.time_to_live = 128,
                                 .station_address = http.station,
                                 .subnet_mask = http.mask,
                                 .remote_address = server,
                                 .remote_port = kPort,
                                 .active = true,
                                 .options = &kTcpOptions};
  status = http.tcp.Call(&efi::Tcp4::Configure, &config);
  if (Failed(status, "Configure Instance Fail\n")) return status;
  status = http.tcp.AddRoutes(routes);
  if (Failed(status, "HTTP add route table fail\n")) return status;
  status = http.request.Run(http.tcp, &efi::Tcp4::Connect, nullptr, kConnectLimit);
  if (Failed(status, "Connect to Flag Fail=%r\n")) return status;
  DebugPrint("HTTP Start\n");
  http.open = true;
  http.answered = false;
  return status;
}

Status HTTP_GET(HttpInstance& http, std::string_view host, std::string_view path) {
  const std::string request = Format(
      "GET %a HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: %a\r\n"
      "Connection: Keep-Alive\r\n\r\n",
      path, host);
  DebugPrint("TransferData = %a\n", request);
  http.buffer = ToVector(ElementBytes(request));
  const Status status = Transfer(http, &efi::Tcp4::Transmit, true);
  return Failed(status, "GET Fail\n") ? kBadResponse : Status::Success;
}

Status HTTP_RecieveFile(HttpInstance& http, PoolBuffer& body, bool& resend) {
  DebugPrint("HTTP ReceiveFile1\n");
  HttpResponse response;
  efi::Event idle = nullptr;
  efi::Event deadline = nullptr;
  Status status = CreateTimer(idle, nullptr, nullptr, efi::TimerDelay::Relative, kHttpIdleLimit);
  if (!IsError(status))
    status = CreateTimer(deadline, nullptr, nullptr, efi::TimerDelay::Relative, kHttpDownloadLimit);
  http.buffer.resize(HttpResponse::kMaxPiece);
  while (!IsError(status) && !response.IsComplete()) {
    status = Transfer(http, &efi::Tcp4::Receive, false);
    if (status == efi::kConnectionFin && response.End() == HttpRead::Complete) {
      status = Status::Success;
      break;
    }
    if (IsError(status)) break;
    const size_t before = response.Received();
    const auto piece = Slice(http.buffer, 0, http.data.fragment.length);
    if (!piece || response.Add(*piece) == HttpRead::Refused) {
      status = kBadResponse;
    } else if (BootServices().CheckEvent(idle) != Status::NotReady) {
      // The pieces since the last byte held none.
      status = Status::Timeout;
    } else if (!piece->empty()) {
      // Whatever part of the response it holds, the server is still sending.
      BootServices().SetTimer(idle, efi::TimerDelay::Relative, kHttpIdleLimit);
      if (response.Received() > before) {
        http.progress = {response.Length(), response.Received()};
        if (http.on_progress) http.on_progress();
      }
    }
    if (!IsError(status) && !response.IsComplete() &&
        BootServices().CheckEvent(deadline) != Status::NotReady) {
      DebugPrint("The download takes too long\n");
      status = Status::Timeout;
    }
  }
  CloseEventAndClear(deadline);
  CloseEventAndClear(idle);
  http.progress = {};
  // A server may close a connection that waits for a request whenever it likes, or answer on it
  // that it has waited too long.
  resend = !response.IsStarted() || (response.Code() == kRequestTimeout && http.answered);
  http.open = !IsError(status) && response.KeepsOpen();
  std::optional<PoolBuffer> decoded;
  if (!IsError(status) && !(decoded = response.TakeBody())) {
    DebugPrint("The body does not decode\n");
    status = kBadResponse;
  }
  DebugPrint("ReceiveFile fin, Status = %r\n", status);
  if (IsError(status)) return status == efi::kConnectionFin ? status : kBadResponse;
  http.answered = true;
  body = std::move(*decoded);
  return Status::Success;
}

Status HTTP_Request(HttpInstance& http, std::string_view host, std::string_view path,
                    PoolBuffer& body) {
  bool reopened = !http.open;
  Status status = reopened ? Reconnect(http) : Status::Success;
  while (!IsError(status)) {
    // A request that did not go out goes again as well.
    bool resend = true;
    status = HTTP_GET(http, host, path);
    if (!IsError(status)) status = HTTP_RecieveFile(http, body, resend);
    if (!IsError(status) || !resend || std::exchange(reopened, true)) break;
    status = Reconnect(http);
  }
  // Whatever the server sends after a failure belongs to no request of ours.
  if (IsError(status)) HTTP_Disconnect(http);
  return status;
}

void HTTP_Disconnect(HttpInstance& http) {
  http.open = false;
  http.request.Run(http.tcp, &efi::Tcp4::Close, nullptr, kCloseLimit);
  http.tcp.Destroy();
}
