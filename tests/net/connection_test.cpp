// One connection for all requests while the server keeps it, and a new one when it does not.

#include <gtest/gtest.h>

#include "net/download.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_volume.h"
#include "tests/fixtures/net/answers.h"
#include "tests/fixtures/net/fake_service.h"

namespace {

constexpr char kKept[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
constexpr char kClosing[] = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok";
constexpr char kOld[] = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
constexpr char kOldKept[] =
    "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok";
constexpr char kTimedOut[] =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr char kCut[] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nok";
// Said in place of an answer.
constexpr char kReset[] = "(reset)";
constexpr std::string_view kRequest =
    "GET /a HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: a.test\r\n"
    "Connection: Keep-Alive\r\n\r\n";

// Each connection answers the requests on it from its own list, and closes at the list's end.
struct ScriptedServer : Service<efi::Tcp4> {
  ScriptedServer(FakeFirmware& firmware, std::vector<std::vector<std::string>> script)
      : Service(firmware), script(std::move(script)) {
    Connect = kMethod<efi::Tcp4, &ScriptedServer::Open>;
    Transmit = kMethod<efi::Tcp4, &ScriptedServer::Take>;
    Receive = kMethod<efi::Tcp4, &ScriptedServer::Answer>;
    Close = kMethod<efi::Tcp4, &ScriptedServer::Shut>;
    Poll = ::Accept;
  }

  Status Open(efi::NetworkToken* token) {
    ++connections;
    return Complete(this, token);
  }

  Status Shut(efi::NetworkToken* token) {
    ++closes;
    return Complete(this, token);
  }

  Status Take(efi::NetworkToken* token) {
    if (sends_fail) return Status::DeviceError;
    const efi::Fragment& fragment = static_cast<Data*>(token->packet)->fragment;
    const std::string_view request(static_cast<const char*>(fragment.buffer), fragment.length);
    EXPECT_TRUE(request.starts_with("GET /a")) << request;
    EXPECT_TRUE(request.ends_with(kRequest.substr(kRequest.find(" HTTP/")))) << request;
    requests_on.push_back(connections);
    return Complete(this, token);
  }

  Status Answer(efi::NetworkToken* token) {
    auto& answers = script.at(connections - 1);
    if (answers.empty()) {
      token->status = efi::kConnectionFin;
      return BootServices().SignalEvent(token->event);
    }
    if (answers.front() == kReset) {
      token->status = Status::ConnectionReset;
      return BootServices().SignalEvent(token->event);
    }
    efi::Fragment& fragment = static_cast<Data*>(token->packet)->fragment;
    fragment.length = answers.front().copy(static_cast<char*>(fragment.buffer), fragment.length);
    answers.erase(answers.begin());
    return Complete(this, token);
  }

  std::vector<std::vector<std::string>> script;
  size_t connections = 0;
  size_t closes = 0;
  bool sends_fail = false;
  std::vector<size_t> requests_on;
};

TEST(ConnectionTest, ARequestGoesOnANewConnectionOnceTheServerHasClosedTheOld) {
  struct Case {
    const char* server;
    std::vector<std::vector<std::string>> script;
    std::vector<size_t> requests_on;
    bool second_arrives;
  };
  const Case cases[] = {
      {"keeps it", {{kKept, kKept}}, {1, 1}, true},
      {"says it closes", {{kClosing}, {kKept}}, {1, 2}, true},
      {"speaks HTTP/1.0", {{kOld}, {kKept}}, {1, 2}, true},
      {"speaks HTTP/1.0 and keeps it", {{kOldKept, kKept}}, {1, 1}, true},
      {"speaks HTTP/1.0 and ends the body with its close",
       {{"HTTP/1.0 200 OK\r\n\r\no", "k"}, {kKept}},
       {1, 2},
       true},
      {"closes it while it waits", {{kKept}, {kKept}}, {1, 1, 2}, true},
      {"closes every connection at once", {{kKept}, {}, {kKept}}, {1, 1, 2}, false},
      {"stops half-way", {{kKept, kCut}, {kKept}}, {1, 1}, false},
      {"stops in the header", {{kKept, "HTTP/1.1 200 OK\r\nContent-"}, {kKept}}, {1, 1}, false},
      {"says 100 Continue first", {{"HTTP/1.1 100 Continue\r\n\r\n", kKept, kKept}}, {1, 1}, true},
      {"sends more than it said", {{std::string(kKept) + "JUNK"}, {kKept}}, {1, 2}, true},
      {"sends more after it", {{kKept, "JUNK" + std::string(kKept)}, {kKept}}, {1, 1, 2}, true},
      {"says 408 on the reused connection", {{kKept, kTimedOut}, {kKept}}, {1, 1, 2}, true},
      {"says 408 on the new one too", {{kKept, kTimedOut}, {kTimedOut}, {kKept}}, {1, 1, 2}, false},
  };
  for (const Case& test : cases) {
    FakeFirmware firmware;
    ScriptedServer server(firmware, test.script);
    HttpInstance http;
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    PoolBuffer body;
    EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), Status::Success) << test.server;
    EXPECT_EQ(AsciiFromBytes(body), "ok");
    EXPECT_EQ(!IsError(HTTP_Request(http, "a.test", "/a", body)), test.second_arrives)
        << test.server;
    EXPECT_EQ(server.requests_on, test.requests_on) << test.server;
    HTTP_Disconnect(http);
  }
}

TEST(ConnectionTest, AFailedRequestLeavesTheConnectionClosed) {
  FakeFirmware firmware;
  ScriptedServer server(
      firmware, {{kKept, "HTTP/1.1 404 No\r\nContent-Length: 0\r\n\r\n"}, {kKept}, {kKept}});
  HttpInstance http;
  ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
            Status::Success);
  PoolBuffer body;
  ASSERT_EQ(HTTP_Request(http, "a.test", "/a", body), Status::Success);
  EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), kBadResponse);
  EXPECT_EQ(server.closes, 1u);
  EXPECT_FALSE(http.open);

  ASSERT_EQ(HTTP_Request(http, "a.test", "/a", body), Status::Success);
  ASSERT_TRUE(http.open);
  // The request fails on the open connection, and again on a new one, whose answer is not read.
  server.sends_fail = true;
  EXPECT_TRUE(IsError(HTTP_Request(http, "a.test", "/a", body)));
  EXPECT_EQ(server.connections, 3u);
  EXPECT_FALSE(http.open);
}

// A 408 on a connection that has carried no answer is the answer to this request.
TEST(ConnectionTest, A408OnANewConnectionFails) {
  FakeFirmware firmware;
  ScriptedServer server(firmware, {{kKept}, {kTimedOut}, {kKept}});
  HttpInstance http;
  PoolBuffer body;
  for (const Status expected : {Status::Success, kBadResponse}) {
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), expected);
    HTTP_Disconnect(http);
  }
  EXPECT_EQ(server.requests_on, (std::vector<size_t>{1, 2}));
}

// What the progress box is told after each piece: a share only of a total that is known.
TEST(ConnectionTest, TheProgressIsAShareOnlyOfAKnownTotal) {
  // "ok", gzipped.
  const std::string gzip("\x1F\x8B\x08\0\0\0\0\0\0\x03\xCB\xCF\x06\0\x47\xDD\xDC\x79\x02\0\0\0",
                         22);
  const std::pair<std::vector<std::string>, std::vector<std::optional<uint64_t>>> cases[] = {
      {{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n", "o", "k"}, {50, 100}},
      {{"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 22\r\n\r\n" +
            gzip.substr(0, 11),
        gzip.substr(11)},
       {50, 100}},
      {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\no\r\n", "1\r\nk\r\n",
        "0\r\n\r\n"},
       {std::nullopt, std::nullopt}},
      {{"HTTP/1.0 200 OK\r\n\r\no", "k"}, {std::nullopt, std::nullopt}},
  };
  for (const auto& [answers, expected] : cases) {
    FakeFirmware firmware;
    ScriptedServer server(firmware, {answers});
    HttpInstance http;
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    std::vector<std::optional<uint64_t>> shares;
    http.on_progress = [&] { shares.push_back(http.progress.Percent()); };
    PoolBuffer body;
    EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), Status::Success) << answers[0];
    EXPECT_EQ(AsciiFromBytes(body), "ok");
    EXPECT_EQ(shares, expected) << answers[0];
    EXPECT_EQ(http.progress.received, 0u);
    HTTP_Disconnect(http);
  }
}

TEST(ConnectionTest, NothingOfABrokenDownloadReachesTheDriveAndTheNextTryWorks) {
  const std::string archive = Chars(SmallArchive());
  const std::string good =
      Format("HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n", archive.size()) + archive;
  const std::vector<std::string> broken[] = {
      {Format("HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n", archive.size() + 1) + archive},
      {Format("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n%x\r\n", archive.size()) +
       archive + "\r\n"},
      // Only the decoder can tell that this is no gzip stream.
      {Format("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: %d\r\n\r\n",
              archive.size()) +
       archive},
      // Only a clean close ends a body that runs to it.
      {"HTTP/1.0 200 OK\r\n\r\n" + archive, kReset},
  };
  for (const std::vector<std::string>& answer : broken) {
    FakeFirmware firmware;
    const FakeVolume usb;
    ScriptedServer server(firmware, {answer, {good}});
    HttpInstance http;
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    UnzippedFile image;
    EXPECT_TRUE(IsError(Download_File(http, "a.test", "/a.zip", image))) << answer[0];
    ASSERT_EQ(Download_File(http, "a.test", "/a.zip", image), Status::Success) << answer[0];
    EXPECT_EQ(AsciiFromBytes(image.contents), "a");
    // The copy for the drives waits until the image has been checked.
    EXPECT_TRUE(usb.FilePaths().empty()) << answer[0];
    HTTP_Disconnect(http);
  }
}

}  // namespace
