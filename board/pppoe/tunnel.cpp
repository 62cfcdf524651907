// Sits on the network adapter's entry points. While a PPPoE session is active it wraps the IPv4
// frames that go out, unwraps those that come in, and answers ARP in the concentrator's name.

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/protocols/pppoe_data.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/network.h"

namespace {

using efi::MacAddress;
using efi::SimpleNetwork;

// Numbers on the wire are kept in its byte order.
constexpr uint16_t Wire(size_t value) {
  // The swap is its own inverse, so this serves for reading and for writing: 0x0800 becomes 0x0008
  // and back. The cast keeps the low 16 bits, on which the checksum step in LimitSegmentSize
  // relies.
  return __builtin_bswap16(static_cast<uint16_t>(value));
}

constexpr uint16_t kIpv4Type = 0x0800;
constexpr uint16_t kArpType = 0x0806;
// What fits into the session's 1492 bytes, after the IP and TCP headers.
constexpr uint16_t kMaxSegment = 1452;

// The headers are copied to and from frames as they lie in memory, so fields must keep their order
// and width. This one takes 14 bytes.
struct EthernetHeader {
  EthernetAddress destination;
  EthernetAddress source;
  uint16_t type;
};

// Six bytes of PPPoE and two for the PPP protocol number, together the 8 bytes by which Unwrap
// shortens a frame.
struct SessionHeader {
  uint8_t version_and_type;
  uint8_t code;
  uint16_t session_id;
  uint16_t length;
  uint16_t protocol;
};

struct ArpPacket {
  uint8_t formats[6];
  uint16_t operation;
  EthernetAddress sender;
  efi::Ipv4Address sender_address;
  EthernetAddress target;
  efi::Ipv4Address target_address;
};

struct WrappedFrame {
  Bytes frame;
  void* original;  // The stack waits to get this buffer back.
};

struct Tunnel {
  const ZelmPppoeData* session = nullptr;
  SimpleNetwork* adapter = nullptr;
  SimpleNetwork own_entries{};  // Of the adapter, before we took their place.
  std::vector<WrappedFrame> in_flight;
  // Buffers of ARP requests that were answered here. The adapter never saw them, so GetStatus has
  // to return them itself.
  std::deque<void*> sent;
  std::deque<Bytes> arp_replies;
} tunnel;

// Tells the peer of a new TCP connection to send no segment that the session cannot carry.
void LimitSegmentSize(MutableByteView packet) {
  constexpr size_t kProtocolOffset = 9;
  constexpr uint8_t kTcp = 6;
  constexpr size_t kFlagsOffset = 13;
  constexpr uint8_t kSyn = 0x02;
  constexpr size_t kChecksumOffset = 16;
  constexpr size_t kOptionsOffset = 20;
  constexpr uint16_t kSegmentSizeOption = 0x0204;
  if (LoadAt<uint8_t>(packet, kProtocolOffset) != kTcp) return;
  // The low four bits of the first byte count 4-byte words: 0x45 gives 20, which puts the segment
  // size at offset 42.
  const size_t tcp = (packet[0] & 0x0F) * sizeof(uint32_t);
  const size_t size_offset = tcp + kOptionsOffset + sizeof(kSegmentSizeOption);
  // A packet that ends before the option yields 0 and fails the next test before its flags are
  // read. The option is found only if it comes first.
  const uint16_t offered = Wire(LoadAt<uint16_t>(packet, size_offset).value_or(0));
  if (offered <= kMaxSegment || !(packet[tcp + kFlagsOffset] & kSyn) ||
      LoadAt<uint16_t>(packet, tcp + kOptionsOffset) != Wire(kSegmentSizeOption)) {
    return;
  }
  StoreAt(packet, size_offset, Wire(kMaxSegment));
  // The checksum is the complement of a sum, so it grows by what the field loses: from 1460 to
  // 1452 it gains 8. A carry is added back in: 0xFFFC plus 8 is 0x10004, which ends as 0x0005.
  const uint32_t sum =
      Wire(LoadAt<uint16_t>(packet, tcp + kChecksumOffset).value_or(0)) + offered - kMaxSegment;
  StoreAt(packet, tcp + kChecksumOffset, Wire(sum + (sum >> 16)));
}

void AnswerArp(ByteView packet) {
  constexpr uint16_t kRequest = 1;
  constexpr uint16_t kReply = 2;
  auto arp = LoadAt<ArpPacket>(packet, 0);
  // A host that asks for its own address is announcing it, and a reply would look like an address
  // conflict.
  if (!arp || arp->operation != Wire(kRequest) || arp->sender_address == arp->target_address)
    return;
  arp->operation = Wire(kReply);
  // If A asks for B, the reply goes from B to A and gives the concentrator's hardware address as
  // B's.
  arp->target = std::exchange(arp->sender, tunnel.session->ServerAddress);
  std::swap(arp->sender_address, arp->target_address);
  Bytes& reply = tunnel.arp_replies.emplace_back();
  AppendValue(reply, EthernetHeader{arp->target, arp->sender, Wire(kArpType)});
  AppendValue(reply, *arp);
}

Status EFIAPI Transmit(SimpleNetwork* self, size_t header_size, size_t size, void* buffer,
                       MacAddress* source, MacAddress* destination, uint16_t* protocol) {
  // Transmit, GetStatus and Receive share the tunnel's lists, so each raises the level to keep
  // callbacks from changing them halfway.
  const RaisedTpl alone(efi::Tpl::Callback);
  const ByteView frame(static_cast<uint8_t*>(buffer), size);
  // A frame too short for a header gets type 0 and goes straight to the adapter, so the subspan
  // below stays within the frame.
  const auto header = LoadAt<EthernetHeader>(frame, 0);
  // With a header size, the header is left for the adapter to fill in.
  const uint16_t type = !header ? 0 : header_size != 0 && protocol ? *protocol : Wire(header->type);
  const ZelmPppoeData& session = *tunnel.session;
  if (!session.active || (type != kIpv4Type && type != kArpType)) {
    return tunnel.own_entries.Transmit(self, header_size, size, buffer, source, destination,
                                       protocol);
  }

  const ByteView packet = frame.subspan(sizeof(EthernetHeader));
  if (type == kArpType) {
    AnswerArp(packet);
    // Nothing goes out on the wire, but the stack still expects its buffer back through GetStatus.
    tunnel.sent.push_back(buffer);
    return Status::Success;
  }
  // The adapter reads from this copy after the call returns, so it is kept until GetStatus sees
  // its address reported as sent.
  Bytes& wrapped = tunnel.in_flight.emplace_back(Bytes(), buffer).frame;
  AppendValue(wrapped, EthernetHeader{session.ServerAddress, session.ClientAddress,
                                      Wire(session.ethernet_type)});
  // The length counts the protocol number but not the six bytes before it: a packet of 100 bytes
  // gives 102, in a frame of 122.
  AppendValue(wrapped, SessionHeader{session.version_and_type, session.code, session.session_id,
                                     Wire(sizeof(session.protocol) + packet.size()),
                                     Wire(session.protocol)});
  AppendBytes(wrapped, packet);
  // This changes the copy only; the stack's buffer stays as it was.
  LimitSegmentSize(MutableByteView(wrapped).last(packet.size()));
  // The header size of 0 says that the Ethernet header is already in the frame.
  const Status status = tunnel.own_entries.Transmit(self, 0, wrapped.size(), wrapped.data(),
                                                    nullptr, nullptr, nullptr);
  // The caller keeps a buffer that was refused, so it must not be returned a second time.
  if (IsError(status)) tunnel.in_flight.pop_back();
  return status;
}

Status EFIAPI GetStatus(SimpleNetwork* self, uint32_t* interrupts, void** sent_buffer) {
  const RaisedTpl alone(efi::Tpl::Callback);
  const Status status = tunnel.own_entries.GetStatus(self, interrupts, sent_buffer);
  if (IsError(status) || !sent_buffer) return status;
  const auto wrapped = std::ranges::find_if(tunnel.in_flight, [&](const WrappedFrame& candidate) {
    return candidate.frame.data() == *sent_buffer;
  });
  // The stack knows only its own buffers, so a wrapped frame is exchanged for its original.
  // Buffers from answered ARP requests go back when the adapter has none to report, one per call.
  if (wrapped != tunnel.in_flight.end()) {
    *sent_buffer = wrapped->original;
    tunnel.in_flight.erase(wrapped);
  } else if (!*sent_buffer && !tunnel.sent.empty()) {
    *sent_buffer = tunnel.sent.front();
    tunnel.sent.pop_front();
  }
  return status;
}

// Returns the frame's new size.
size_t Unwrap(MutableByteView frame) {
  const ZelmPppoeData& session = *tunnel.session;
  auto outer = LoadAt<EthernetHeader>(frame, 0);
  const auto inner = LoadAt<SessionHeader>(frame, sizeof(EthernetHeader));
  // Whatever does not belong to the active session passes through at its full size.
  if (!session.active || !outer || !inner || outer->type != Wire(session.ethernet_type) ||
      outer->source != session.ServerAddress || inner->session_id != session.session_id ||
      inner->code != session.code || inner->protocol != Wire(session.protocol)) {
    return frame.size();
  }
  outer->type = Wire(kIpv4Type);
  StoreAt(frame, 0, *outer);
  // Closes the gap of 8 bytes, so a frame of 122 becomes 114. Copying forward is right for this
  // overlap, because the destination lies before the source.
  std::ranges::copy(frame.subspan(sizeof(EthernetHeader) + sizeof(SessionHeader)),
                    frame.begin() + sizeof(EthernetHeader));
  return frame.size() - sizeof(SessionHeader);
}

Status EFIAPI Receive(SimpleNetwork* self, size_t* header_size, size_t* size, void* buffer,
                      MacAddress* source, MacAddress* destination, uint16_t* protocol) {
  const RaisedTpl alone(efi::Tpl::Callback);
  auto* bytes = static_cast<uint8_t*>(buffer);
  // Replies made here go ahead of the adapter's frames. One that does not fit the caller's buffer
  // stays queued.
  if (!tunnel.arp_replies.empty() && *size >= tunnel.arp_replies.front().size()) {
    *size = std::ranges::copy(tunnel.arp_replies.front(), bytes).out - bytes;
    tunnel.arp_replies.pop_front();
    if (header_size) *header_size = sizeof(EthernetHeader);
  } else {
    const Status status =
        tunnel.own_entries.Receive(self, header_size, size, buffer, source, destination, protocol);
    if (IsError(status)) return status;
    *size = Unwrap({bytes, *size});
  }
  // Read again from the final frame, since the adapter reported the session's type for a frame
  // that is now plain IPv4.
  if (const auto header = LoadAt<EthernetHeader>({bytes, *size}, 0)) {
    if (source) CopyPadded(*source, header->source);
    if (destination) CopyPadded(*destination, header->destination);
    if (protocol) *protocol = Wire(header->type);
  }
  return Status::Success;
}

void EFIAPI OnSessionPublished(efi::Event, void*) {
  tunnel.session = LocateProtocol<ZelmPppoeData>();
  // The session is looked up at each publication, but the adapter is hooked once. A second time
  // would save our own functions as the adapter's, and Transmit would call itself without end.
  if (!tunnel.session || tunnel.adapter) return;
  for (const efi::Handle handle : LocateHandles(SimpleNetwork::kGuid)) {
    auto* adapter = HandleProtocol<SimpleNetwork>(handle);
    if (LoadAt<EthernetAddress>(adapter->mode->current_address, 0) != tunnel.session->ClientAddress)
      continue;
    tunnel.adapter = adapter;
    // The copy has to be made before the entries are replaced.
    tunnel.own_entries = *adapter;
    adapter->GetStatus = GetStatus;
    adapter->Transmit = Transmit;
    adapter->Receive = Receive;
    return;
  }
}

}  // namespace

Status ImageMain(efi::Handle) {
  efi::Event event = nullptr;
  return WatchProtocol(event, ZelmPppoeData::kGuid, OnSessionPublished);
}
