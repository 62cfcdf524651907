// The readers of what servers send. The clients as a whole are tested in the machine.

#include <gtest/gtest.h>
#include <zlib.h>

#include "net/dns.h"
#include "net/download.h"
#include "net/pppoe/md5.h"
#include "net/update_index.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/net/answers.h"

namespace {

class NetTest : public testing::Test {
 protected:
  FakeFirmware firmware;
};

ByteView Text(std::string_view text) {
  return ElementBytes(text);
}

TEST_F(NetTest, DnsTakesOnlyAWholeAddressFromAnAnswerToItsQuery) {
  // The query is 22 bytes: a header of 12, the name as 01 'a' 02 'b' 'c' 00, then type 1 and class
  // 1. The offsets below count on this.
  const Bytes query = BuildDnsQuery(0x1234, "a.bc");
  EXPECT_EQ(HexDigits(query), "12340100000100000000000001610262630000010001");
  Bytes answer = query;
  // 0x81 sets the response bit, and 0x80 means recursion available and error code 0. Byte 7 is the
  // low byte of the answer count, 2 for the records added below.
  answer[2] = 0x81;
  answer[3] = 0x80;
  answer[7] = 2;
  // 0xC0, 12 is a compressed name that points to offset 12, the name in the question. The first
  // record is an alias, type 5, with 130 bytes of data to skip. 130 does not fit a signed byte, so
  // a reader that took the length as one would miss the address behind it.
  answer.insert(answer.end(), {0xC0, 12, 0, 5, 0, 1, 0, 0, 0, 0, 0, 130});
  answer.resize(answer.size() + 130);
  answer.insert(answer.end(), {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 10, 1, 2, 3});
  EXPECT_EQ(DNS_CheckAnswer(query, answer), (Ipv4Address{10, 1, 2, 3}));

  for (size_t size = 0; size < answer.size(); ++size) {
    EXPECT_FALSE(DNS_CheckAnswer(query, ByteView(answer).first(size))) << size;
  }
  const size_t end = answer.size();
  // Each pair breaks one thing in the good answer: the id, the response bit, the recursion flag,
  // the name in the question, the type of the address record (0x0001 becomes 0x0101) and its
  // length (4 becomes 3). The last record takes 16 bytes, so its type begins at end - 14 and the
  // low byte of its length is at end - 5.
  const std::pair<size_t, uint8_t> faults[] = {{1, 0},    {2, 1},        {3, 0},
                                               {13, 'x'}, {end - 14, 1}, {end - 5, 3}};
  for (const auto& [offset, value] : faults) {
    Bytes faulty = answer;
    faulty[offset] = value;
    EXPECT_FALSE(DNS_CheckAnswer(query, faulty)) << offset;
  }
}

// What a reader makes of a response: its body, or why it has none.
constexpr char kRefused[] = "(refused)";
constexpr char kWaiting[] = "(waiting for more)";
constexpr char kUndecodable[] = "(does not decode)";

// What the server does after the last byte of the text: Closes makes ReadResponse call End if the
// response is still open, WaitsForMore leaves it as it stands.
enum class Then { WaitsForMore, Closes };

// Feeds the text in pieces and stops at the first verdict, so later pieces are not offered.
// piece_size must not be 0, or the offset would stand still.
std::string ReadResponse(std::string_view text, size_t piece_size,
                         Then server = Then::WaitsForMore) {
  HttpResponse response;
  HttpRead read = HttpRead::NeedsMore;
  for (size_t offset = 0; offset < text.size() && read == HttpRead::NeedsMore; offset += piece_size)
    read = response.Add(Text(text.substr(offset, piece_size)));
  if (server == Then::Closes && read == HttpRead::NeedsMore) read = response.End();
  if (read == HttpRead::Refused) return std::string(kRefused);
  if (read == HttpRead::NeedsMore) return std::string(kWaiting);
  const auto body = response.TakeBody();
  return body ? Chars(*body) : std::string(kUndecodable);
}

TEST_F(NetTest, HttpNeedsASuccessWithALength) {
  HttpResponse response;
  // The cuts fall inside a field name, inside the blank line that ends the header and inside the
  // body. The body pieces bring 12 bytes for a length of 10, and the last two must not get into
  // the body.
  for (const char* piece :
       {"HTTP/1.1 200 OK\r\nContent-Le", "ngth:10\r\n\r", "\nabcd", "efghijkl"}) {
    EXPECT_FALSE(response.IsComplete());
    ASSERT_NE(response.Add(Text(piece)), HttpRead::Refused);
  }
  ASSERT_TRUE(response.IsComplete());
  EXPECT_EQ(AsciiFromBytes(response.TakeBody().value()), "abcdefghij");
  EXPECT_EQ(ReadResponse("HTTP/1.0 200\r\nContent-Length: 2\r\n\r\nok", 7), "ok");

  // The second is an HTTP/1.1 answer with neither a length nor a promise to close. 99999999999 is
  // more than 32 bits hold, so a number that wrapped could pass for a small length.
  for (const char* header :
       {"HTTP/1.1 404 No\r\nContent-Length: 1\r\n\r\n", "HTTP/1.1 200 OK\r\n\r\n", "HTTP/\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n",
        // A status line is the first line, and nothing but "HTTP/1.x", a space and three digits.
        "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 20 OK\r\nContent-Length: 0\r\n\r\n", "HTTP/2 200 OK\r\nContent-Length: 0\r\n\r\n",
        "http/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.x 200 OK\r\nContent-Length: 0\r\n\r\n",
        "xHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
        "\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}) {
    EXPECT_EQ(ReadResponse(header, HttpResponse::kMaxPiece), kRefused) << header;
    EXPECT_EQ(ReadResponse(header, 1), kRefused) << header;
  }
  // This field line has no end and takes the header 20 bytes past kMaxHttpHeader. Waiting for more
  // here would let a server have header bytes gathered without limit.
  const std::string endless = "HTTP/1.1 200 OK\r\nX: " + std::string(kMaxHttpHeader, 'a');
  EXPECT_EQ(ReadResponse(endless, HttpResponse::kMaxPiece), kRefused);
}

TEST_F(NetTest, HttpSkipsInterimResponses) {
  constexpr std::string_view kFinal = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
  constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
  // Each interim response is only 25 bytes, but together they exceed kMaxHttpHeader, so the limit
  // has to hold for their sum. A count begun anew after each would let the flood through.
  std::string flood;
  while (flood.size() <= kMaxHttpHeader) flood += kContinue;
  // 101 is refused because the connection changes its protocol after it. The stray x shows that
  // the status line after an interim response is read as strictly as the first, and 099 lies below
  // the interim codes.
  const std::pair<std::string, std::string_view> cases[] = {
      {std::string(kContinue) + std::string(kFinal), "hello"},
      {"HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" + std::string(kContinue) +
           std::string(kFinal),
       "hello"},
      {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n" + std::string(kFinal), kRefused},
      {std::string(kContinue) + "x" + std::string(kFinal), kRefused},
      {"HTTP/1.1 099 Early\r\n\r\n" + std::string(kFinal), kRefused},
      {flood + std::string(kFinal), kRefused},
  };
  for (const auto& [text, expected] : cases) {
    for (const size_t piece_size : {size_t{1}, HttpResponse::kMaxPiece}) {
      EXPECT_EQ(ReadResponse(text, piece_size), expected) << text.substr(0, 40) << piece_size;
    }
  }
}

// zlib chooses the wrapper by window_bits: MAX_WBITS + 16 gives gzip, MAX_WBITS a zlib stream and
// -MAX_WBITS raw deflate with neither header nor checksum.
std::string Pack(std::string_view text, int window_bits) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives an upper limit for the settings of this stream, so it comes after
  // deflateInit2, and the single deflate call has room to finish. total_out then tells how much of
  // the buffer to keep.
  Bytes packed(deflateBound(&stream, text.size()));
  stream.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return Chars(packed);
}

// Writes the sizes in hexadecimal and ends with the last chunk and no trailers: 2500 bytes with a
// size of 1000 become chunks of 3e8, 3e8 and 1f4, then 0. An empty text gives the last chunk
// alone. size must not be 0.
std::string Chunks(std::string_view text, size_t size) {
  const ByteView body = Text(text);
  std::string chunks;
  for (size_t offset = 0; offset < body.size(); offset += size) {
    const ByteView chunk = body.subspan(offset, std::min(size, body.size() - offset));
    chunks += Format("%x\r\n", chunk.size()) + Chars(chunk) + "\r\n";
  }
  return chunks + "0\r\n\r\n";
}

// The fields bring their own line ends; the CR LF added here is the blank line that ends the
// header. The server stays connected, so a body cut short reads as kWaiting.
std::string BodyOf(std::string_view fields, std::string_view body, size_t piece_size) {
  return ReadResponse("HTTP/1.1 200 OK\r\n" + std::string(fields) + "\r\n" + std::string(body),
                      piece_size);
}

TEST_F(NetTest, HttpFieldsOfAnyCaseAndChunksAndCodingsAreUndone) {
  std::string text;
  for (int line = 0; text.size() < 200'000; ++line) text += Format("line %d of the index\n", line);
  const std::string gzip = Pack(text, MAX_WBITS + 16);
  const auto length = [](std::string_view body) { return Format("%d", body.size()); };
  std::string damaged = gzip;
  damaged[damaged.size() / 2] ^= 0x55;
  // A gzip member ends with 8 bytes of checksum and size, so dropping 9 also takes the last byte
  // of the compressed data. Content-Length is that of the cut text, so the framing is complete and
  // only the decoder can notice.
  const std::string cut = gzip.substr(0, gzip.size() - 9);
  // The zeros pack into a small fraction of their size but unpack to one byte more than a download
  // may have. The limit must therefore hold for what the decoder puts out, not just for what is
  // received.
  const std::string bomb = Pack(std::string(kMaxDownload + 1, '\0'), MAX_WBITS + 16);

  std::string trailers;
  while (trailers.size() <= kMaxHttpHeader) trailers += "X: y\r\n";

  // Chunked framing wins over a Content-Length: the body beside the length of 99 has 15 bytes, so
  // a reader that went by the length would report kWaiting. An empty element in the list of
  // transfer codings is skipped. A field line that starts with a space is refused right after the
  // status line, as there is no field above it to continue. A chunk of 2 that is followed by 'l'
  // instead of CR LF is refused, not stretched.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"content-length: 5\r\n", "hello", "hello"},
      {"CONTENT-LENGTH:5\r\n", "hello", "hello"},
      {"Transfer-Encoding: chunked\r\n", "2\r\nhe\r\n3;x=1\r\nllo\r\n0\r\nExpires: 0\r\n\r\n",
       "hello"},
      {"transfer-encoding: Chunked\r\nContent-Length: 99\r\n", "5\r\nhello\r\n0\r\n\r\n", "hello"},
      // Fields of one name make one list, and a folded line continues the field above it.
      {"Transfer-Encoding: , \r\nTransfer-Encoding: Chunked\r\n", "5\r\nhello\r\n0\r\n\r\n",
       "hello"},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n", "5\r\nhello\r\n0\r\n\r\n",
       kRefused},
      {"Transfer-Encoding: chunked, chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: gzip\r\n", "5\r\nhello\r\n0\r\n\r\n", kRefused},
      {"Content-Encoding:\r\n\tgzip\r\nContent-Length: " + length(gzip) + "\r\n", gzip, text},
      {"Content-Encoding: gzip\r\nContent-Encoding: gzip\r\nContent-Length: " + length(gzip) +
           "\r\n",
       gzip, kRefused},
      {"Content-Length:\r\n  5\r\n", "hello", "hello"},
      {" Content-Length: 5\r\n", "hello", kRefused},
      {"Content-Encoding: gzip\r\nContent-Length: " + length(gzip) + "\r\n", gzip, text},
      {"content-encoding: gzip\r\nTransfer-Encoding: chunked\r\n", Chunks(gzip, 1000), text},
      {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
       Chunks(Pack(text, MAX_WBITS), 4096), text},
      {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
       Chunks(Pack(text, -MAX_WBITS), 333), text},
      {"Content-Length: 10\r\n", "hello", kWaiting},
      {"Content-Encoding: br\r\nContent-Length: 5\r\n", "hello", kRefused},
      {"Transfer-Encoding: gzip, chunked\r\n", "5\r\nhello\r\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n", "5\r\nhel", kWaiting},
      {"Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n", kWaiting},
      {"Transfer-Encoding: chunked\r\n", "x\r\nhello\r\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n", "2\r\nhel\r\n0\r\n\r\n", kRefused},
      // A chunk larger than a download, and one that makes the download so.
      {"Transfer-Encoding: chunked\r\n", "4000001\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n", "1\r\na\r\n4000000\r\n", kRefused},
      // A size line too long to be kept, and trailers too long, though every line is short.
      {"Transfer-Encoding: chunked\r\n", std::string(1100, '0') + "5\r\nhello\r\n0\r\n\r\n",
       kRefused},
      {"Transfer-Encoding: chunked\r\n", "0\r\n" + trailers + "\r\n", kRefused},
      {"Content-Encoding: gzip\r\nContent-Length: " + length(damaged) + "\r\n", damaged,
       kUndecodable},
      {"Content-Encoding: gzip\r\nContent-Length: " + length(cut) + "\r\n", cut, kUndecodable},
      {"Content-Encoding: gzip\r\nContent-Length: " + length(bomb) + "\r\n", bomb, kUndecodable},
      // Every member of a gzip body, and nothing after its end.
      {"Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n",
       Chunks(Pack("hello ", MAX_WBITS + 16) + Pack("world", MAX_WBITS + 16), 9), "hello world"},
      {"Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", Chunks(gzip + "x", 4096),
       kUndecodable},
      {"Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n",
       Chunks(gzip + std::string(8, '\0'), 4096), kUndecodable},
      {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
       Chunks(Pack(text, MAX_WBITS) + "x", 4096), kUndecodable},
      {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
       Chunks(Pack("hello", MAX_WBITS) + Pack("hello", MAX_WBITS), 4096), kUndecodable},
      {"Content-Encoding: deflate\r\nContent-Length: 1\r\n", "x", kUndecodable},
      // A raw stream that says "hello", but begins with what a zlib stream begins with.
      {"Content-Encoding: deflate\r\nContent-Length: 15\r\n",
       std::string("\x78\x01\x00\xFE\xFFh\x01\x04\x00\xFB\xFF"
                   "ello",
                   15),
       kUndecodable},
      // Raw streams whose first two bytes are no zlib header: they are not a multiple of 31, the
      // window is too large, the method is not deflate.
      {"Content-Encoding: deflate\r\nContent-Length: 15\r\n",
       std::string("\x78\x02\x00\xFD\xFFhe\x01\x03\x00\xFC\xFFllo", 15), "hello"},
      {"Content-Encoding: deflate\r\nContent-Length: 38\r\n",
       std::string("\x88\x1C\x00\xE3\xFF", 5) + std::string(28, 'a') +
           std::string("\x01\x00\x00\xFF\xFF", 5),
       std::string(28, 'a')},
      {"Content-Encoding: deflate\r\nContent-Length: 29\r\n",
       std::string("\x79\x18\x00\xE7\xFF", 5) + std::string(24, 'b'), std::string(24, 'b')},
  };
  for (const auto& [fields, body, expected] : cases) {
    for (const size_t piece_size : {size_t{7}, HttpResponse::kMaxPiece}) {
      const std::string got = BodyOf(fields, body, piece_size);
      // EXPECT_EQ would print both strings in full, and the index text is at least 200,000 bytes,
      // so a failure shows the first 40 characters.
      EXPECT_TRUE(got == expected) << fields << piece_size << " gives " << got.substr(0, 40);
    }
  }
}

// A line ends with CR LF, a field line is a name, a colon and a value, and anything else is refused
// at once: a reader on the way that took it otherwise would frame the body otherwise.
TEST_F(NetTest, HttpRefusesLinesThatAnotherReaderCouldTakeOtherwise) {
  // In the first case a reader that ignores the field with a space before its colon goes by the
  // length and gets "5", CR, LF, "he", while one that heeds it gets "hello".
  constexpr std::string_view kChunks = "5\r\nhello\r\n0\r\n\r\n";
  const std::pair<std::string, std::string_view> cases[] = {
      {"Transfer-Encoding : chunked\r\nContent-Length: 5\r\n\r\n" + std::string(kChunks), kRefused},
      {"Content-Length\t: 5\r\n\r\nhello", kRefused},
      {"Content-Length: 5\r\nExpires\r\n\r\nhello", kRefused},
      {"Content-Length: 5\r\n: x\r\n\r\nhello", kRefused},
      {"Content-Length: 5\r\nX-A\"B: y\r\n\r\nhello", kRefused},
      {"Content-Length: 5\r\nX: \r\nx-a_b.c~1: :y\r\n\r\nhello", "hello"},
      // Bare line ends and bare CRs, in the header and in the lines of chunks.
      {"Content-Length: 5\n\nhello", kRefused},
      {"Content-Length: 5\r\n\nhello", kRefused},
      {"Content-Length: 5\r\nX: a\rb\r\n\r\nhello", kRefused},
      {"Transfer-Encoding: chunked\r\n\r\n5\nhello\r\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n\r\n5\r\nhello\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n\r\n5;a=\rb\r\nhello\r\n0\r\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\nX: y\n\r\n", kRefused},
      {"Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\n", kRefused},
      // CRs and LFs in the body are the body's own.
      {"Transfer-Encoding: chunked\r\n\r\n3\r\na\rb\r\n2\r\n\n\n\r\n0\r\n\r\n", "a\rb\n\n"},
      // A trailer field is limited only by what the trailer section may hold.
      {"Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\nX: " + std::string(2000, 'a') +
           "\r\n\r\n",
       "hello"},
  };
  for (const auto& [rest, expected] : cases) {
    const std::string text = "HTTP/1.1 200 OK\r\n" + rest;
    // Byte by byte, a CR and its LF come in separate calls to Add, so the reader has to remember
    // the CR between them.
    for (const size_t piece_size : {size_t{1}, HttpResponse::kMaxPiece}) {
      EXPECT_EQ(ReadResponse(text, piece_size), expected) << rest << piece_size;
    }
  }
}

TEST_F(NetTest, HttpTakesOneLengthOrNone) {
  // Each case sends the five bytes of "hello". With lengths 2 and 9, the first would give "he" and
  // the last would wait for four more bytes, so neither may be picked. Equal lengths count as one,
  // compared as numbers: 05 is 5. Unlike in Transfer-Encoding, an empty list element is refused.
  // The folded 1 and 0 must not become 10.
  const std::pair<std::string, std::string_view> cases[] = {
      {"Content-Length: 5\r\nContent-Length: 5\r\n", "hello"},
      {"Content-Length: 5, 05 \r\n", "hello"},
      {"Content-Length: 2\r\nContent-Length: 9\r\n", kRefused},
      {"Content-Length: 2, 9\r\n", kRefused},
      {"Content-Length: 2abc\r\n", kRefused},
      {"Content-Length: +5\r\n", kRefused},
      {"Content-Length: 5,\r\n", kRefused},
      // A folded line is joined by a space, which no number holds.
      {"Content-Length: 1\r\n 0\r\n", kRefused},
      {Format("Content-Length: %d\r\n", kMaxDownload + 1), kRefused},
  };
  for (const auto& [fields, expected] : cases) {
    EXPECT_EQ(BodyOf(fields, "hello", HttpResponse::kMaxPiece), expected) << fields;
  }
}

TEST_F(NetTest, HttpReadsABodyUpToTheCloseOfAServerThatSaysItCloses) {
  const std::string gzip = Pack("hello", MAX_WBITS + 16);
  // Without a length, it takes HTTP/1.0 or Connection: close for a body to end with the
  // connection. Where a length or chunks frame the body, an early close is a refusal, so that five
  // of nine bytes do not pass for a whole download.
  const std::tuple<std::string, Then, std::string_view> cases[] = {
      {"HTTP/1.0 200 OK\r\n\r\nhello", Then::Closes, "hello"},
      {"HTTP/1.0 200 OK\r\n\r\n", Then::Closes, ""},
      {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello", Then::Closes, "hello"},
      {"HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + gzip, Then::Closes, "hello"},
      {"HTTP/1.0 200 OK\r\n\r\nhello", Then::WaitsForMore, kWaiting},
      {"HTTP/1.1 200 OK\r\n\r\nhello", Then::Closes, kRefused},
      {"HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhello", Then::Closes, kRefused},
      {"HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", Then::Closes,
       kRefused},
      {"HTTP/1.0 200 OK\r\nContent-", Then::Closes, kRefused},
  };
  for (const auto& [text, server, expected] : cases) {
    for (const size_t piece_size : {size_t{1}, HttpResponse::kMaxPiece}) {
      EXPECT_EQ(ReadResponse(text, piece_size, server), expected) << text << piece_size;
    }
  }

  // A body without a length announces nothing to check, so the limit has to be kept while it
  // grows. The loop fills it to exactly kMaxDownload, which has to be a whole number of megabytes
  // for this, and the next byte is one too many.
  HttpResponse response;
  ASSERT_EQ(response.Add(Text("HTTP/1.0 200 OK\r\n\r\n")), HttpRead::NeedsMore);
  const Bytes megabyte(1 << 20, 'a');
  for (size_t size = 0; size < kMaxDownload; size += megabyte.size()) {
    ASSERT_EQ(response.Add(megabyte), HttpRead::NeedsMore);
  }
  EXPECT_EQ(response.Add(Text("a")), HttpRead::Refused);
}

TEST_F(NetTest, HttpTellsWhetherTheServerKeepsTheConnection) {
  const std::string length = "Content-Length: 2\r\n\r\nok";
  const std::string chunks = "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n";
  const std::pair<std::string, bool> cases[] = {
      {"HTTP/1.1 200 OK\r\n" + length, true},
      {"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\n" + length, true},
      {"HTTP/1.1 200 OK\r\nconnection: Upgrade, Close\r\n" + length, false},
      {"HTTP/1.0 200 OK\r\n" + length, false},
      {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\n" + length, true},
      {"HTTP/1.1 200 OK\r\n" + chunks, true},
      // Close wins, in any field of the list.
      {"HTTP/1.0 200 OK\r\nConnection: keep-alive, close\r\n" + length, false},
      {"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nConnection: close\r\n" + length, false},
      // Framing that another reader could take otherwise.
      {"HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n" + chunks, false},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n" + chunks, false},
      // Bytes past the end of a response belong to no request.
      {"HTTP/1.1 200 OK\r\n" + length + "J", false},
      {"HTTP/1.1 200 OK\r\n" + chunks + "J", false},
  };
  for (const auto& [text, keeps_open] : cases) {
    for (const size_t piece_size : {size_t{1}, HttpResponse::kMaxPiece}) {
      HttpResponse response;
      // Unlike ReadResponse, this loop goes on after the response is complete, or the J would not
      // be offered byte by byte. The J must cost the connection but leave the body as it was.
      for (size_t offset = 0; offset < text.size(); offset += piece_size) {
        response.Add(Text(std::string_view(text).substr(offset, piece_size)));
      }
      ASSERT_TRUE(response.IsComplete()) << text;
      EXPECT_EQ(response.KeepsOpen(), keeps_open) << text;
      EXPECT_EQ(AsciiFromBytes(response.TakeBody().value()), "ok") << text;
    }
  }
}

TEST_F(NetTest, AnAddressIsTakenOnlyFromAWholeDottedQuad) {
  // Blanks before the address are skipped, and a blank ends it, whatever follows. Numbers are
  // decimal despite a leading zero: 010 is 10, not 8. Text that is no address leaves all four
  // bytes zero.
  const std::pair<std::u16string_view, Ipv4Address> cases[] = {
      {u"192.168.0.1", {192, 168, 0, 1}},
      {u" 10.0.0.1\r", {10, 0, 0, 1}},
      {u"\t010.0.0.255 x", {10, 0, 0, 255}},
      {u"256.1.1.1", {}},
      {u"1.2.3", {}},
      {u"1..2.3", {}},
      {u"1.2.3.4.5", {}},
      {u"1.2.3.4x", {}},
      {u"1.2.-3.4", {}},
      {u"", {}}};
  for (const auto& [text, expected] : cases) {
    Ipv4Address address{};
    HTTP_StrToIp(text, address);
    EXPECT_EQ(address, expected) << Narrow(text);
  }
}

TEST_F(NetTest, TheIndexOffersItsHighestCompleteEntry) {
  const auto entry = [](int version, const char* path) {
    return Format("<version> %d\r\n<release-date>5/3/2019\r\n<path>%a\n", version, path);
  };
  // Version 900 has no path before the next entry begins and 800 has a path without a file name,
  // so 400 is the highest complete version. Of the two entries with 400 the later one wins.
  const IdexData newest =
      AnalyzeIdx(entry(400, "\\pub\\a.zip\r") + "<version>900\r\n" + entry(400, "/pub/b.zip") +
                 entry(800, "/pub/") + entry(300, "/c.zip"));
  EXPECT_EQ(newest.Version, 400u);
  EXPECT_EQ(DownloadPath(newest), "/pub/b.zip");
  EXPECT_EQ(AnalyzeIdx("<version>900").Version, IdexData::kNoVersion);
  // A space or a CR would break up an HTTP request line, and the third path is 100 characters
  // long. Each index holds just this entry, so there is nothing to fall back on.
  for (const std::string& path :
       {std::string("/a b"), std::string("/a\rb"), "/" + std::string(99, 'a')}) {
    EXPECT_FALSE(DownloadPath(AnalyzeIdx(entry(900, path.c_str())))) << path;
  }
}

TEST_F(NetTest, AnArchiveIsCheckedAndItsMemberLandsInTheRoot) {
  Bytes archive = SmallArchive();
  UnzippedFile file;
  for (size_t size = 0; size < archive.size(); ++size) {
    EXPECT_EQ(Unzip_ROM(ByteView(archive).first(size), file), Status::CrcError);
  }
  ASSERT_EQ(Unzip_ROM(archive, file), Status::Success);

  const FakeVolume usb;
  const FakeVolume disk(SataDrivePath());
  FakeVolume users(UsbDrivePath(1));
  // Names are compared without regard to case, so bootx64.efi already takes BOOTX64.EFI. With -1
  // taken too, the copy has to go on to -2.
  users.AddFile(u"\\bootx64.efi", Bytes{'u'});
  users.AddFile(u"\\BOOTX64-1.EFI", Bytes{'v'});
  CopyFileToUSB(file);
  ASSERT_TRUE(usb.Contents(u"\\BOOTX64.EFI"));
  EXPECT_EQ(*usb.Contents(u"\\BOOTX64.EFI"), Bytes{'a'});
  EXPECT_TRUE(disk.FilePaths().empty());
  // A drive's own files stay as they are; the copy takes a free name beside them.
  EXPECT_EQ(*users.Contents(u"\\BOOTX64.EFI"), Bytes{'u'});
  EXPECT_EQ(*users.Contents(u"\\BOOTX64-1.EFI"), Bytes{'v'});
  ASSERT_TRUE(users.Contents(u"\\BOOTX64-2.EFI"));
  EXPECT_EQ(*users.Contents(u"\\BOOTX64-2.EFI"), Bytes{'a'});
  EXPECT_NE(
      firmware.debug_text.find("CopyFileToUSB: BOOTX64.EFI is taken, the copy is BOOTX64-2.EFI\n"),
      std::string::npos);
  // In the local header of a zip file the CRC-32 of the member starts at byte 14. One flipped bit
  // there makes the stored sum differ from that of the unchanged data.
  archive[14] ^= 1;
  EXPECT_EQ(Unzip_ROM(archive, file), Status::CrcError);
}

TEST_F(NetTest, Md5PadsIntoASecondBlock) {
  EXPECT_EQ(HexDigits(MD5_Digest({})), "d41d8cd98f00b204e9800998ecf8427e");
  // Padding needs a byte 0x80 and 8 bytes of length: 56 + 9 = 65 is one more than a block holds,
  // so the length goes into a second one.
  EXPECT_EQ(HexDigits(MD5_Digest(Bytes(56, 'a'))), "3b0c8ac703f828b04c6c197006d17218");
}

}  // namespace
