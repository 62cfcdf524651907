// A stack on which requests go out and nothing comes back: every wait must end, and leave nothing.

#include <gtest/gtest.h>

#include <deque>

#include "net/access/update_connection.h"
#include "net/settings.h"
#include "platform/base/text.h"
#include "tests/fixtures/net/fake_service.h"

namespace {

class SilenceTest : public testing::Test {
 protected:
  // The time is a reading of the fake clock, not a span, so a second call within one test has to
  // count what went before. The protocol is the one whose handles must be gone again, as an
  // instance left open would still be located.
  void ExpectEndAfter(uint64_t time, const Guid& protocol) {
    EXPECT_NEAR(firmware.events.Now(), time, Milliseconds(500));
    EXPECT_EQ(firmware.events.ArmedTimerCount(), 0u);
    EXPECT_TRUE(LocateHandles(protocol).empty());
  }

  FakeFirmware firmware;
};

TEST_F(SilenceTest, WithoutADhcpServer) {
  Service<efi::Dhcp4> dhcp(firmware);
  dhcp.GetModeData = Accept;
  dhcp.Start = Accept;
  CableIpConfig config;
  EXPECT_EQ(Cable_Init(LocateHandles(efi::Dhcp4::kBindingGuid).at(0), config), Status::Timeout);
  ExpectEndAfter(Seconds(11), efi::Dhcp4::kGuid);
}

// A board has one adapter or two; with more, which one has the cable is anybody's guess.
TEST_F(SilenceTest, OfTwoAdaptersBothAreTriedButOfMoreOnlyTheFirst) {
  // A deque leaves its elements where they are when it grows. The services are known by their
  // address, and those of the first round stay in use in the second.
  std::deque<Service<efi::Dhcp4>> adapters;
  // One silent adapter costs 11 seconds. Two cost 2 x 11 = 22; with three only the first is tried,
  // and since the clock runs on, the second round ends at 22 + 11 = 33.
  for (const auto& [count, end] : {std::pair{2u, Seconds(22)}, std::pair{3u, Seconds(33)}}) {
    while (adapters.size() < count) {
      Service<efi::Dhcp4>& dhcp = adapters.emplace_back(firmware);
      dhcp.GetModeData = Accept;
      dhcp.Start = Accept;
    }
    EXPECT_FALSE(UpdateConnection::Open(DhcpLink{}, "a.test"));
    ExpectEndAfter(end, efi::Dhcp4::kGuid);
  }
}

struct RecordingUdp : Service<efi::Udp4> {
  using Service::Service;

  Status Record(const Config* config) {
    // A null config resets the instance and names no address.
    if (config) asked.push_back(config->remote_address);
    return Status::Success;
  }

  std::vector<Ipv4Address> asked;
};

TEST_F(SilenceTest, ASilentResolverIsReplacedByOurs) {
  RecordingUdp udp(firmware);
  udp.Configure = kMethod<efi::Udp4, &RecordingUdp::Record>;
  udp.Transmit = Complete;
  udp.Receive = Accept;
  udp.Poll = Accept;
  firmware.handles.Add(efi::kIp4Config2Guid, &udp);
  const Ipv4Address entered = {10, 9, 9, 9};
  EXPECT_FALSE(UpdateConnection::Open(FixedLink{.resolver = entered}, "a.test"));
  // The entered address comes first, then ours two times; the silent waits bring the clock to 30
  // seconds.
  EXPECT_EQ(udp.asked, (std::vector{entered, kUpdateServer.resolver, kUpdateServer.resolver}));
  ExpectEndAfter(Seconds(30), efi::Udp4::kGuid);
}

struct StallingTcp : Service<efi::Tcp4> {
  StallingTcp(FakeFirmware& firmware, std::string answer)
      : Service(firmware), answer(std::move(answer)) {
    Connect = Transmit = Close = Complete;
    Receive = kMethod<efi::Tcp4, &StallingTcp::SendOnce>;
    // The qualified name reaches the free function; Tcp4 has an Accept member of its own, which
    // would be found first.
    Poll = ::Accept;
  }

  // Then nothing, or pieces without a byte in them.
  Status SendOnce(efi::NetworkToken* token) {
    if (answer.empty() && !sends_empty_pieces) return Status::Success;
    efi::Fragment& fragment = static_cast<Data*>(token->packet)->fragment;
    // The length goes in as the room in the buffer and comes out as the bytes copied, 0 once the
    // answer is empty. The answer has to fit into one buffer, since clear drops the rest.
    fragment.length = answer.copy(static_cast<char*>(fragment.buffer), fragment.length);
    answer.clear();
    return Complete(this, token);
  }

  std::string answer;
  bool sends_empty_pieces = false;
};

class StallingServerTest : public SilenceTest, public testing::WithParamInterface<const char*> {
 protected:
  // From the one server there is.
  void ExpectTheDownloadToFail() {
    HttpInstance http;
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    UnzippedFile image;
    EXPECT_EQ(Download_File(http, "a.test", "/a.zip", image), kBadResponse);
    // http has not been disconnected here, so the failed download itself must have closed the
    // connection. Connecting completes at once, which leaves the idle limit as the whole time on
    // the clock.
    ExpectEndAfter(kHttpIdleLimit, efi::Tcp4::kGuid);
  }
};

TEST_P(StallingServerTest, InTheMiddleOfABody) {
  StallingTcp tcp(firmware, GetParam());
  ExpectTheDownloadToFail();
}

TEST_P(StallingServerTest, InTheMiddleOfABodyWithEmptyPieces) {
  StallingTcp tcp(firmware, GetParam());
  tcp.sends_empty_pieces = true;
  ExpectTheDownloadToFail();
}

// Each piece of the answer comes a while after the one before it.
struct SlowTcp : Service<efi::Tcp4> {
  SlowTcp(FakeFirmware& firmware, std::vector<std::string> answer, uint64_t gap)
      : Service(firmware), firmware(firmware), answer(std::move(answer)), gap(gap) {
    Connect = Transmit = Close = Complete;
    Receive = kMethod<efi::Tcp4, &SlowTcp::Wait>;
    Poll = kMethod<efi::Tcp4, &SlowTcp::SendWhenDue>;
  }

  Status Wait(efi::NetworkToken* token) {
    waiting = token;
    return Status::Success;
  }

  Status SendWhenDue() {
    if (!waiting || firmware.events.Now() < due) return Status::Success;
    // Taken out before it is completed, so that a receive issued during the completion is kept and
    // not cleared.
    efi::NetworkToken* const token = std::exchange(waiting, nullptr);
    if (answer.empty()) {
      token->status = efi::kConnectionFin;
      return BootServices().SignalEvent(token->event);
    }
    efi::Fragment& fragment = static_cast<Data*>(token->packet)->fragment;
    fragment.length = answer.front().copy(static_cast<char*>(fragment.buffer), fragment.length);
    answer.erase(answer.begin());
    due = firmware.events.Now() + gap;
    return Complete(this, token);
  }

  FakeFirmware& firmware;
  std::vector<std::string> answer;
  uint64_t gap;
  uint64_t due = 0;
  efi::NetworkToken* waiting = nullptr;
};

// The idle limit runs from the last piece that held a byte of the response, whether of its header,
// of its body or of the lines around its chunks; not from the start of the answer. Pieces without
// a byte do not count.
TEST_F(SilenceTest, AResponseArrivesWhileItIsNeverSilentForLong) {
  // Two gaps make 2/3 of the limit and 2 seconds, three make more than the limit. One empty piece
  // between two others is thus tolerated, but if a chunk's size line did not count, the wait
  // around it would span four gaps and fail.
  const uint64_t steady = kHttpIdleLimit / 3 + Seconds(1);
  const std::tuple<std::vector<std::string>, uint64_t, Status> cases[] = {
      {{"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", "o", "", "k", "", "a", "", "y"},
       steady,
       Status::Success},
      {{"HTTP/1.1 200 OK\r\nTransfer-", "Encoding: chunked\r\n\r\n", "", "4\r\n", "", "okay", "",
        "\r\n0\r\n", "", "\r\n"},
       steady,
       Status::Success},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", "", "okay"},
       kHttpIdleLimit * 2 / 3,
       kBadResponse},
  };
  firmware.script.patience = 4 * kHttpIdleLimit * std::size(cases);
  for (const auto& [answer, gap, result] : cases) {
    const uint64_t start = firmware.events.Now();
    SlowTcp tcp(firmware, answer, gap);
    tcp.due = start;
    HttpInstance http;
    ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
              Status::Success);
    PoolBuffer body;
    EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), result) << answer[0];
    EXPECT_EQ(AsciiFromBytes(body), result == Status::Success ? "okay" : "") << answer[0];
    // The last piece is due after size - 1 gaps. In the third case that is 2 x 2/3 = 4/3 of the
    // limit, and the failure too is expected no sooner.
    EXPECT_GE(firmware.events.Now() - start, gap * (answer.size() - 1)) << answer[0];
    HTTP_Disconnect(http);
  }
}

// However steadily a response comes, it may take only so long.
TEST_F(SilenceTest, AResponseThatNeverEndsFailsAtTheDownloadLimit) {
  // One second short of the idle limit, so that only the download limit can end the response.
  const uint64_t gap = kHttpIdleLimit - Seconds(1);
  std::vector<std::string> answer = {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"};
  answer.resize(answer.size() + 2 * kHttpDownloadLimit / gap, "a");
  SlowTcp tcp(firmware, answer, gap);
  firmware.script.patience = 4 * kHttpDownloadLimit;
  HttpInstance http;
  ASSERT_EQ(HTTP_Connect(LocateHandles(efi::Tcp4::kBindingGuid).at(0), nullptr, {}, http),
            Status::Success);
  PoolBuffer body;
  EXPECT_EQ(HTTP_Request(http, "a.test", "/a", body), kBadResponse);
  EXPECT_GE(firmware.events.Now(), kHttpDownloadLimit);
  // The limit may be noticed only when the next piece comes, hence up to one gap later.
  EXPECT_LT(firmware.events.Now(), kHttpDownloadLimit + gap);
  EXPECT_EQ(firmware.events.ArmedTimerCount(), 0u);
  EXPECT_TRUE(LocateHandles(efi::Tcp4::kGuid).empty());
  // Pieces left over show that the limit ended the request and not the server's close.
  EXPECT_FALSE(tcp.answer.empty());
}

// The first body stops at 4 of 9 announced bytes; the second has no length and would end only with
// a close that never comes.
INSTANTIATE_TEST_SUITE_P(Bodies, StallingServerTest,
                         testing::Values("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
                                         "HTTP/1.0 200 OK\r\n\r\nhalf"),
                         [](const auto& body) {
                           return body.index == 0 ? "OfALength" : "UpToTheClose";
                         });

}  // namespace
