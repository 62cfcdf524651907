// The readers of what servers send. The clients as a whole are tested in the machine.

#include <gtest/gtest.h>

#include "net/dns.h"
#include "net/download.h"
#include "net/pppoe/md5.h"
#include "net/update_index.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/fake_volume.h"

namespace {

class NetTest : public testing::Test {
 protected:
  FakeFirmware firmware;
};

ByteView Text(std::string_view text) {
  return ElementBytes(text);
}

TEST_F(NetTest, DnsTakesOnlyAWholeAddressFromAnAnswerToItsQuery) {
  const Bytes query = BuildDnsQuery(0x1234, "a.bc");
  EXPECT_EQ(HexDigits(query), "12340100000100000000000001610262630000010001");
  Bytes answer = query;
  answer[2] = 0x81;
  answer[3] = 0x80;
  answer[7] = 2;
  answer.insert(answer.end(), {0xC0, 12, 0, 5, 0, 1, 0, 0, 0, 0, 0, 130});
  answer.resize(answer.size() + 130);
  answer.insert(answer.end(), {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 10, 1, 2, 3});
  EXPECT_EQ(DNS_CheckAnswer(query, answer), (Ipv4Address{10, 1, 2, 3}));

  for (size_t size = 0; size < answer.size(); ++size) {
    EXPECT_FALSE(DNS_CheckAnswer(query, ByteView(answer).first(size))) << size;
  }
  const size_t end = answer.size();
  const std::pair<size_t, uint8_t> faults[] = {{1, 0},    {2, 1},        {3, 0},
                                               {13, 'x'}, {end - 14, 1}, {end - 5, 3}};
  for (const auto& [offset, value] : faults) {
    Bytes faulty = answer;
    faulty[offset] = value;
    EXPECT_FALSE(DNS_CheckAnswer(query, faulty)) << offset;
  }
}

TEST_F(NetTest, HttpNeedsASuccessWithALength) {
  HttpResponse response;
  for (const char* piece :
       {"HTTP/1.1 200 OK\r\nContent-Le", "ngth:10\r\n\r", "\nabcd", "efghijkl"}) {
    EXPECT_FALSE(response.IsComplete());
    ASSERT_TRUE(response.Add(Text(piece)));
  }
  ASSERT_TRUE(response.IsComplete());
  EXPECT_EQ(AsciiFromBytes(response.TakeBody()), "abcdefghijkl");

  for (const char* header :
       {"HTTP/1.1 404 No\r\nContent-Length: 1\r\n\r\n", "HTTP/1.1 200 OK\r\n\r\n", "HTTP/\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n"}) {
    EXPECT_FALSE(HttpResponse().Add(Text(header))) << header;
  }
  EXPECT_FALSE(HttpResponse().Add(Bytes(kMaxHttpHeader + 1, 'a')));
}

TEST_F(NetTest, AnAddressIsTakenOnlyFromAWholeDottedQuad) {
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
  const IdexData newest =
      AnalyzeIdx(entry(400, "\\pub\\a.zip\r") + "<version>900\r\n" + entry(400, "/pub/b.zip") +
                 entry(800, "/pub/") + entry(300, "/c.zip"));
  EXPECT_EQ(newest.Version, 400u);
  EXPECT_EQ(DownloadPath(newest), "/pub/b.zip");
  EXPECT_EQ(AnalyzeIdx("<version>900").Version, IdexData::kNoVersion);
  for (const std::string& path :
       {std::string("/a b"), std::string("/a\rb"), "/" + std::string(99, 'a')}) {
    EXPECT_FALSE(DownloadPath(AnalyzeIdx(entry(900, path.c_str())))) << path;
  }
}

TEST_F(NetTest, AnArchiveIsCheckedAndItsMemberLandsInTheRoot) {
  constexpr std::string_view kName = "EFI/BOOT/BOOTX64.EFI";
  Bytes archive(14);
  for (const uint32_t field : {0xE8B7BE43u, 3u, 1u, uint32_t{kName.size()}})
    AppendValue(archive, field);
  AppendBytes(archive, Text(kName));
  archive.insert(archive.end(), {0x4B, 0x04, 0x00});  // "a"
  UnzippedFile file;
  for (size_t size = 0; size < archive.size(); ++size) {
    EXPECT_EQ(Unzip_ROM(ByteView(archive).first(size), file), Status::CrcError);
  }
  ASSERT_EQ(Unzip_ROM(archive, file), Status::Success);

  const FakeVolume usb;
  const FakeVolume disk(SataDrivePath());
  CopyFileToUSB(file);
  ASSERT_TRUE(usb.Contents(u"\\BOOTX64.EFI"));
  EXPECT_EQ(*usb.Contents(u"\\BOOTX64.EFI"), Bytes{'a'});
  EXPECT_TRUE(disk.FilePaths().empty());
  archive[14] ^= 1;
  EXPECT_EQ(Unzip_ROM(archive, file), Status::CrcError);
}

TEST_F(NetTest, Md5PadsIntoASecondBlock) {
  EXPECT_EQ(HexDigits(MD5_Digest({})), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HexDigits(MD5_Digest(Bytes(56, 'a'))), "3b0c8ac703f828b04c6c197006d17218");
}

}  // namespace
