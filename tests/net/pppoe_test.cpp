/*
 * Runs the PPPoE client against a scripted server on a fake adapter, from discovery through login
 * and address to hanging up, and checks the status, the frames, the log and what is left open.
 * Frames from the client are recorded and, up to a set number, answered into a queue, from which a
 * timer hands them back one at a time. The server has to exist before a link connects, since
 * Connect looks up the adapter it brings. The link has to be gone before leftovers are counted,
 * because its end is what hangs up.
 */
#include "net/pppoe/pppoe.h"

#include <gtest/gtest.h>

#include "platform/base/events.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/pppoe_data.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fixtures/net/fake_managed_network.h"

namespace {

// Frames are written as hexadecimal text throughout.
using Hex = std::string;
const Hex kClient = "020000000001", kServer = "020000000002", kStranger = "020000000003";
const Hex kLcp = "c021", kPap = "c023", kChap = "c223", kIpcp = "8021";

struct PppoeLink {
  explicit PppoeLink(const std::string& password = "opensesame") : service({"alice", password}) {}

  Status Connect() {
    Status status = service.PPPOE_Start(LocateHandles(efi::ManagedNetwork::kBindingGuid).at(0));
    if (!IsError(status)) status = service.PPPOE_Discovery();
    if (!IsError(status)) status = service.PPPOE_Session(addresses[0], addresses[1]);
    return status;
  }

  PppoeService service;
  Ipv4Address addresses[2]{};
};

Hex Frame(const Hex& source, const Hex& header, const Hex& payload) {
  return kClient + source + header + Format("%04x", payload.size() / 2) + payload;
}

// The length counts the four bytes of code, id and length but not the protocol number: six bytes
// of data give 000a.
Hex Packet(const Hex& protocol, const Hex& code_and_id, const Hex& data) {
  return protocol + code_and_id + Format("%04x", data.size() / 2 + 4) + data;
}

// An adapter with a concentrator behind it. It hands over one frame each millisecond.
struct Concentrator {
  Concentrator() {
    network.on_transmit = [this](ByteView frame) {
      sent.push_back(HexDigits(frame));
      // The frame just recorded counts too, so answers = 1 replies to the first frame only and 0
      // to none.
      if (sent.size() <= answers) Answer(sent.back());
    };
    CreateTimer(tick, Deliver, this, efi::TimerDelay::Periodic, Milliseconds(1));
    own_events = firmware.events.OpenCount();
  }

  static void EFIAPI Deliver(efi::Event, void* context) {
    auto& self = *static_cast<Concentrator*>(context);
    // A frame stays queued until the client is ready to receive, so none is lost between two
    // receives.
    if (!self.network.IsReceiving() || self.queue.empty()) return;
    const Hex hex = self.queue.front();
    // The frame leaves the queue before it is delivered, as the client may transmit from within
    // Deliver and so add answers to the queue.
    self.queue.pop_front();
    Bytes frame(hex.size() / 2);
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = std::stoi(hex.substr(2 * i, 2), nullptr, 16);
    if (self.filtering && (frame[12] << 8 | frame[13]) != self.network.Filter()) return;
    self.network.Deliver(frame);
  }

  void Say(const Hex& payload) { queue.push_back(Frame(kServer, "886411001234", payload)); }

  void Answer(const Hex& frame) {
    // Offsets are in hex digits: 24 for the two addresses, 4 for the EtherType and 2 for version
    // and type put the code at 30. Session and length follow, and the payload begins at 40.
    const Hex code = frame.substr(30, 2), payload = frame.substr(40);
    if (code == "09") queue.push_back(Frame(kServer, "886311070000", payload + offer_tags));
    if (code == "19") queue.push_back(Frame(confirmer, "886311651234", payload + confirm_tags));
    if (code == "00") AnswerPpp(payload.substr(0, 6), payload.substr(6, 2), payload.substr(12));
  }

  void AnswerPpp(const Hex& kind, const Hex& id, const Hex& body) {
    const Hex own_address = Packet(kIpcp, "0101", "03060a000001");
    if (kind == kLcp + "01") {
      const Hex options = method == kPap ? "0304c023" : method == kChap ? "0305c22305" : "";
      Say(Packet(kLcp, "0101", options + "050611223344"));
      Say(Packet(kLcp, "02" + id, body));
      if (method == kChap) Say(Packet(kChap, "0109", "0401020304"));
    } else if (kind == kPap + "01" || kind == kChap + "02") {
      // The PAP body is the name and the password, each behind its length. The CHAP body is a
      // 16-byte digest behind its length, then the name; the digest depends on the id 09 and the
      // challenge sent above, so changing either calls for a new one here.
      const bool right = body == "05616c6963650a6f70656e736573616d65" ||
                         body == "10c35be4bbc39fb31f9574b654f0474388616c696365";
      // Success is 2 in PAP and 3 in CHAP, and failure is one more: a wrong CHAP answer gives 3 +
      // 1 = 4.
      Say(Packet(method, Format("%02x", (method == kPap ? 2 : 3) + !right) + id, ""));
      if (right) Say(own_address);
    } else if (kind == kIpcp + "01") {
      const Hex assigned = "03060a00000281060a000035";
      if (refuses_address) return Say(Packet(kIpcp, "04" + id, body.substr(0, 12)));
      // The address takes three rounds: a request with more than two options has option 83
      // rejected, the next gets the right values in a Nak (03), and the one that repeats them is
      // acknowledged (02).
      if (body.size() > assigned.size()) return Say(Packet(kIpcp, "04" + id, "830600000000"));
      Say(Packet(kIpcp, (body == assigned ? "02" : "03") + id, assigned));
      // Without a login there was no success to send the server's own request after, so it follows
      // the acknowledgement.
      if (body == assigned && method.empty()) Say(own_address);
    }
  }

  // What the client answers to a PPP payload.
  Hex Ask(const Hex& payload) {
    // Returns the payload of the last frame sent within 20 ms, or nothing if the client stayed
    // silent. An earlier frame in that time goes unseen.
    const size_t before = sent.size();
    Say(payload);
    firmware.events.Advance(Milliseconds(20));
    return sent.size() == before ? "" : sent.back().substr(40);
  }

  void ExpectNothingLeft() {
    EXPECT_EQ(network.Children(), 0);
    EXPECT_FALSE(network.IsReceiving());
    EXPECT_EQ(firmware.events.OpenCount(), own_events);
  }

  FakeFirmware firmware;
  FakeManagedNetwork network;
  Hex method, offer_tags = "01020002414301040002c00c", confirm_tags, confirmer = kServer;
  size_t answers = SIZE_MAX, own_events = 0;
  bool filtering = true;
  bool refuses_address = false;
  std::vector<Hex> sent;
  std::deque<Hex> queue;
  efi::Event tick = nullptr;
};

TEST(Pppoe, ConnectsWithEachAuthenticationAndKeepsThePasswordOutOfTheLog) {
  for (const Hex& method : {kPap, kChap, Hex()}) {
    SCOPED_TRACE(method);
    Concentrator server;
    server.method = method;
    auto link = std::make_unique<PppoeLink>();
    ASSERT_EQ(link->Connect(), Status::Success);
    EXPECT_EQ(HexDigits(BytesOf(link->addresses)), "0a0000020a000035");
    EXPECT_EQ(server.sent[1].substr(40), "0101000442494f53010300040200000001040002c00c");
    EXPECT_EQ(server.sent[2].substr(40, 24), "c0210101000e010405d40506");
    const auto& record = *LocateProtocol<ZelmPppoeData>();
    EXPECT_EQ(HexDigits(BytesOf(record).first(13)), "01" + kClient + kServer);
    // The EtherType 8864 and the protocol 0021 are stored low byte first, the session 1234 in the
    // order of the wire.
    EXPECT_EQ(HexDigits(BytesOf(record).last(8)), "6488110012342100");

    // The server quotes the password back in a Protocol-Reject. The log may show it neither as
    // text nor as a hex dump.
    server.Ask(Packet(kLcp, "0801", kPap + "6f70656e736573616d65"));
    for (const char* secret : {"open", "6f 70 65"}) {
      EXPECT_EQ(server.firmware.debug_text.find(secret), std::string::npos);
    }
    link.reset();
    // The record is read after the service is gone, so it must outlive the service and be marked
    // inactive.
    EXPECT_EQ(record.active, 0);
    EXPECT_EQ(server.sent.back(), kServer + kClient + "886311a712340000");
    server.ExpectNothingLeft();
  }
}

TEST(Pppoe, AWrongPasswordFailsAtOnce) {
  for (const Hex& method : {kPap, kChap}) {
    Concentrator server;
    server.method = method;
    EXPECT_EQ(PppoeLink(std::string(40, 'x')).Connect(), Status::InvalidParameter);
    // The refusal itself must end the attempt; a client that ran into its timeouts would take
    // longer.
    EXPECT_LT(server.firmware.events.Now(), Seconds(1));
    EXPECT_EQ(LocateProtocol<ZelmPppoeData>(), nullptr);
    server.ExpectNothingLeft();
  }
}

TEST(Pppoe, ARefusedAddressFailsAtOnce) {
  for (const Hex& method : {kPap, Hex()}) {
    Concentrator server;
    server.method = method;
    server.refuses_address = true;
    EXPECT_EQ(PppoeLink().Connect(), Status::Unsupported);
    EXPECT_NE(server.firmware.debug_text.find("IPCP_FAIL"), std::string::npos);
    EXPECT_LT(server.firmware.events.Now(), Seconds(1));
    server.ExpectNothingLeft();
  }
}

TEST(Pppoe, SilenceInEachPhaseEnds) {
  // With 1 only the first discovery frame is answered, so the second is repeated in vain; with 2
  // discovery succeeds and LCP meets silence.
  const std::pair<size_t, const char*> cases[] = {
      {0, "PADI retries"}, {1, "PADR retries"}, {2, "LCP_FAIL"}, {4, "PAP_FAIL"}, {6, "IPCP_FAIL"}};
  for (const auto& [answers, message] : cases) {
    Concentrator server;
    server.method = kPap;
    server.answers = answers;
    EXPECT_TRUE(IsError(PppoeLink().Connect()));
    EXPECT_NE(server.firmware.debug_text.find(message), std::string::npos) << message;
    server.ExpectNothingLeft();
  }
}

TEST(Pppoe, UnacceptableAnswersDoNotProlongDiscovery) {
  // In turn: no name of the concentrator, a tag longer than the frame, an error tag, and a
  // Host-Uniq that is not the client's.
  for (const char* tags : {"", "0102ffff41", "01020002414302030000", "0102000001030001ff"}) {
    Concentrator server;
    server.offer_tags = tags;
    EXPECT_EQ(PppoeLink().Connect(), Status::Unsupported);
    EXPECT_EQ(server.sent.size(), 6u);
    EXPECT_NEAR(server.firmware.events.Now(), Seconds(3), Milliseconds(50));
  }
  for (const char* tags : {"", "02010000"}) {
    Concentrator server;
    server.confirmer = *tags ? kServer : kStranger;
    server.confirm_tags = tags;
    EXPECT_EQ(PppoeLink().Connect(), Status::Unsupported);
    // One PADI and six PADRs: a bad confirmation does not send the client back to the start.
    EXPECT_EQ(server.sent.size(), 7u);
    EXPECT_EQ(server.firmware.debug_text.find("ErrorType: Service-Name-Error") == std::string::npos,
              !*tags);
  }
}

TEST(Pppoe, HostilePacketsAreDroppedOrQuotedWithinBounds) {
  Concentrator server;
  PppoeLink link;
  ASSERT_EQ(link.Connect(), Status::Success);
  server.answers = 0;
  server.filtering = false;
  // A header that stops after the code, a length far beyond the frame, and a hang-up with the
  // right session but from another station. The link must survive all three, as the answers below
  // show.
  server.queue = {kClient + kServer + "88641100", kClient + kServer + "886411001234ffffc021",
                  Frame(kStranger, "886311a71234", "")};
  // Among these are lengths below the four bytes of the header or beyond the packet, and an option
  // of length 0, on which a loop over the options would not advance.
  for (const char* dropped : {"", "c0", "c02109010004", "c0210901ffff00000000", "c02105010003",
                              "c021010100060100", "c021010100060302", "c021010100066309",
                              "80210101000703030a", "c22301010006ff00", "002145"}) {
    EXPECT_EQ(server.Ask(dropped), "") << dropped;
  }
  const Hex magic = server.sent[2].substr(64);
  EXPECT_EQ(server.Ask("c0210907000911223344ab"), "c0210a070009" + magic + "ab");
  EXPECT_EQ(server.Ask("00570102ffffab"), "c0210802000b00570102ffffab");
  // The packet with the unknown code is 1492 bytes long. Quoted whole behind a new header of 4 it
  // would make 1496, so the quotation is cut to keep the reply at 1492.
  EXPECT_EQ(server.Ask(Packet(kLcp, "6301", Hex(2 * 1488, 'a'))).size(), 2u * (2 + 1492));
  EXPECT_EQ(server.Ask(Packet(kLcp, "0105", "63020304c227")), "c021030500080304c023");
  EXPECT_EQ(server.Ask(Packet(kLcp, "0106", "6302")), "c021040600066302");

  server.queue = {Frame(kServer, "886311a71234", "")};
  EXPECT_EQ(server.Ask("c0210907000811223344"), "");
}

TEST(Pppoe, AnOpenLinkAnswersWhatTheServerAsksLater) {
  Concentrator server;
  PppoeLink link;
  ASSERT_EQ(link.Connect(), Status::Success);
  server.answers = 0;
  EXPECT_EQ(server.Ask(Packet(kPap, "0101", "0161016200")), "");
  EXPECT_EQ(server.Ask(Packet(kIpcp, "0107", "810600000000")), "80210407000a810600000000");
  // The server rejects the code of an echo request, which LCP cannot do without, so the client
  // ends the link. The id is the client's choice and is left out of the comparison.
  const Hex terminate = server.Ask(Packet(kLcp, "0708", "0901000811223344"));
  EXPECT_EQ(terminate.substr(0, 6) + terminate.substr(8), "c021050004");
  EXPECT_EQ(server.Ask("c0210909000811223344"), "");
  EXPECT_EQ(server.Ask(Packet(kLcp, "050a", "")), "c021060a0004");
}

}  // namespace
