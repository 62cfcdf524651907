// What a server sends: DNS answers, HTTP responses, the index, ZIP archives and PPP packets.
#include <algorithm>

#include "net/dns.h"
#include "net/download.h"
#include "net/pppoe/ppp.h"
#include "net/update_index.h"
#include "platform/base/byte_reader.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

void ReadHttp(ByteView input, size_t piece_size) {
  HttpResponse response;
  HttpRead read = HttpRead::NeedsMore;
  while (!input.empty() && read == HttpRead::NeedsMore) {
    const ByteView piece = input.first(std::min(piece_size, input.size()));
    read = response.Add(piece);
    input = input.subspan(piece.size());
  }
  // The server closes after its last byte, which ends a body that runs to the close.
  if (read == HttpRead::NeedsMore) read = response.End();
  if (read == HttpRead::Complete) response.TakeBody();
}

// A conversation: each packet follows a byte with its size.
void ReadPpp(ByteView input) {
  const PppoeConfig account{"user", "secret"};
  PppContext ppp(account, [](ByteView) {});
  ppp.LCP_Send_Config_Req();
  ByteReader in(input);
  while (in.Ok()) {
    ppp.PPP_Interpret(ToVector(in.Bytes(in.U8())));
    if (ppp.login == PppLogin::Accepted && ppp.ipcp_state == PppState::Initial)
      ppp.NCP_IP_Send_Config_Req();
  }
}

}  // namespace

void FuzzNetwork(ByteView input) {
  DNS_CheckAnswer(BuildDnsQuery(1, "a.test"), input);
  for (const size_t piece_size : {size_t{1}, size_t{7}, HttpResponse::kMaxPiece})
    ReadHttp(input, piece_size);
  DownloadPath(AnalyzeIdx({reinterpret_cast<const char*>(input.data()), input.size()}));
  UnzippedFile file;
  Unzip_ROM(input, file);
  ReadPpp(input);
}
