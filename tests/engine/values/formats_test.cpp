#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/boot/legacy_order.h"
#include "engine/boot/option_formats.h"
#include "engine/values/config_string.h"
#include "engine/values/nv_store.h"
#include "platform/base/text.h"
#include "tests/engine/values/nvar_record.h"
#include "tests/fixtures/engine/model_fixture.h"

namespace {

TEST(ConfigStringTest, WritesHeadersAndValues) {
  EXPECT_EQ(
      FormatConfigHeader("04030201-0605-0807-090A-0B0C0D0E0FA0"_guid, u"Az", Bytes{0x7F, 0xFF}),
      u"GUID=0102030405060708090a0b0c0d0e0fa0&NAME=0041007a&PATH=7fff");
  EXPECT_EQ(FormatOffsetWidth(0x1A, 2), u"OFFSET=1a&WIDTH=2");
  EXPECT_EQ(FormatConfigBlock(Bytes{1, 0xAB}), u"OFFSET=0&WIDTH=2&VALUE=AB01");
  EXPECT_EQ(EncodeConfigValue(Bytes{5, 0}), u"0005");
  EXPECT_EQ(EncodeConfigValue(Bytes{'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0}), u"00610062");
}

TEST(ConfigStringTest, AppliesEachBlockAtItsOffsetInsideTheRange) {
  const auto apply = [](std::u16string_view response) -> std::optional<Bytes> {
    Bytes range(4, 0xEE);
    if (!ParseConfigResponseValue(response, 2, range)) return std::nullopt;
    return range;
  };
  EXPECT_EQ(apply(u"OFFSET=3&WIDTH=2&VALUE=234"), Bytes({0xEE, 0x34, 0x02, 0xEE}));
  EXPECT_EQ(apply(u"OFFSET=0&WIDTH=3&VALUE=030201&OFFSET=5&WIDTH=ffffffffffffffff&VALUE=0706"),
            Bytes({3, 0xEE, 0xEE, 6}));
  EXPECT_EQ(apply(u"GUID=0&OFFSET=2&WIDTH=2&VALUE=1&GUID=0&ALTCFG=0000&OFFSET=2&WIDTH=1&VALUE=9"),
            Bytes({1, 0, 0xEE, 0xEE}));
  EXPECT_EQ(apply(u"OFFSET=2&WIDTH=1&VALUE=zz"), std::nullopt);
  EXPECT_EQ(apply(u"WIDTH=1&VALUE=01"), std::nullopt);

  EXPECT_TRUE(ValidateConfigResponse(u"GUID=&NAME=&PATH=&Speed=1", true));
  EXPECT_FALSE(ValidateConfigResponse(u"XGUID=&NAME=&PATH=&OFFSET=&WIDTH=&VALUE=", false));
  EXPECT_FALSE(ValidateConfigResponse(u"GUID=&NAME=&PATH=&Speed=1", false));
  EXPECT_FALSE(ValidateConfigResponse(u"GUID=&PATH=&NAME=&OFFSET=&WIDTH=&VALUE=", false));
  EXPECT_EQ(DecodeNameValue(u"GUID=ab&NAME=&PATH=&cab=7&abc=7&ab=105", u"ab", 4),
            Bytes({5, 1, 0, 0}));
  const std::u16string header = FormatConfigHeader(kOtherFormSet, u"Az", Bytes{0x7F, 0xFF});
  EXPECT_EQ(ReadConfigName(header, kOtherFormSet), u"Az");
  EXPECT_EQ(ReadConfigName(header, kTestFormSet), std::nullopt);
}

TEST(NvStoreTest, FindsTheNewestValidInstance) {
  constexpr uint8_t kUpdate = 0x88, kChecked = 0x10;
  const auto get = [](const Bytes& image, std::u16string_view name, const Guid& guid) {
    const auto data = NvGetVariable(image, name, guid);
    return data ? std::optional(ToVector(*data)) : std::nullopt;
  };
  const auto chained = [](Bytes record) {
    StoreUnsigned(std::span(record).subspan(6, 3), record.size());
    return record;
  };
  Bytes newest = NvarRecord(kUpdate | kChecked, {3, /*extended header*/ 1, 0, 4, 0});
  newest[12] = -std::accumulate(newest.begin() + 9, newest.end(), newest.size());
  Bytes image = Sequence({chained(NvarVariable(kTestFormSet, "Setup", {1})),
                          chained(NvarRecord(kUpdate, {2})), newest,
                          NvarRecord(0x80, Sequence({{0}, TerminatedBytes(u"Wide"), {9, 9}})),
                          Bytes(20, 0xFF), ToVector(BytesOf(kOtherFormSet))});

  EXPECT_EQ(get(image, u"Setup", kTestFormSet), Bytes({3}));
  EXPECT_EQ(get(image, u"Wide", kOtherFormSet), Bytes({9, 9}));
  EXPECT_EQ(get(image, u"Setup", kOtherFormSet), std::nullopt);

  ++*(std::ranges::search(image, newest).begin() + 10);
  EXPECT_EQ(get(image, u"Setup", kTestFormSet), Bytes({2}));
  image[4] = 10;
  EXPECT_EQ(get(image, u"Wide", kOtherFormSet), std::nullopt);
}

// Records that cannot be read are passed over, or end the walk when their size cannot be trusted.
TEST(NvStoreTest, PassesOverRecordsThatDoNotHoldWhatTheySay) {
  constexpr uint8_t kInUseWithAsciiName = 0x82, kWithExtendedHeader = 0x96;
  const Bytes good = NvarVariable(kTestFormSet, "Setup", {1});
  const Bytes other = NvarVariable(kTestFormSet, "Setup", {2});
  const auto Chained = [](Bytes record, size_t next) {
    StoreUnsigned(std::span(record).subspan(6, 3), next);
    return record;
  };
  const auto Claiming = [](Bytes record, uint16_t size) {
    StoreAt(record, 4, size);
    return record;
  };
  const Bytes guid = ToVector(BytesOf(kTestFormSet));
  const Bytes name = TerminatedBytes(std::string_view("Setup"));
  const struct {
    const char* what;
    Bytes before;
    std::optional<Bytes> found;
  } cases[] = {
      {"a record of its header alone", NvarRecord(0x80, {}), std::nullopt},
      {"an extended header larger than its record",
       NvarRecord(kWithExtendedHeader, Sequence({guid, name, {7}, {1, 0xFF, 0}})), Bytes{1}},
      {"a GUID beyond the image's table", NvarRecord(kInUseWithAsciiName, Sequence({{200}, name})),
       Bytes{1}},
      {"a name without its end", NvarRecord(0x86, Sequence({guid, {'S', 'e', 't', 'u', 'p'}})),
       Bytes{1}},
      {"another signature", Sequence({{'N', 'V', 'A', 'X'}, ToVector(ByteView(other).subspan(4))}),
       Bytes{1}},
      {"a next instance beyond the image", Chained(other, 0x10000), Bytes{1}},
      {"a next instance inside itself", Chained(other, 4), Bytes{1}},
      {"an update with erased flags",
       Sequence({Chained(other, other.size()), NvarRecord(0xFF, {3, 2, 0})}), Bytes{2}},
      {"an erased size", Bytes(0xFFFF, 0xFF), std::nullopt},
      {"a record no longer in use", NvarRecord(0x06, Sequence({guid, name, {2}})), Bytes{1}},
      {"an update larger than the image",
       Sequence({Chained(other, other.size()), Claiming(NvarRecord(0x88, {3}), 0x8000)}), Bytes{2}},
  };
  for (const auto& [what, before, found] : cases) {
    const Bytes image = Sequence({before, good, Bytes(20, 0xFF)});
    const auto data = NvGetVariable(image, u"Setup", kTestFormSet);
    EXPECT_EQ(data ? std::optional(ToVector(*data)) : std::nullopt, found) << what;
  }
}

TEST(OptionNumberTest, IsFourHexadecimalDigitsAfterThePrefix) {
  const struct {
    std::u16string_view name;
    std::optional<uint16_t> number;
  } cases[] = {{u"Boot0001", 1},
               {u"boot00aF", 0xAF},
               {u"Boot001", std::nullopt},
               {u"Boot00001", std::nullopt},
               {u"Boat0001", std::nullopt},
               {u"BootX001", std::nullopt}};
  for (const auto& [name, number] : cases) {
    EXPECT_EQ(ParseOptionNumber(name, u"Boot"), number) << Narrow(name);
  }
}

TEST(LegacyOrderTest, AGroupIsWholeEntriesThatLieInsideTheVariable) {
  const Bytes good = {1, 0, 0, 0, 6, 0, 3, 0, 4, 0};
  const auto groups = LegacyOrder::Read(good).groups;
  ASSERT_EQ(groups.size(), 1U);
  EXPECT_EQ(groups.at(0).entries, (std::vector<uint16_t>{3, 4}));
  // An odd length, whose next group would still be read; groups whose entries run past the
  // variable's end.
  for (const Bytes& bad : {Bytes{1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 2, 0},
                           Bytes{1, 0, 0, 0, 8, 0, 3, 0, 4, 0}, Bytes{1, 0, 0, 0, 8, 0}})
    EXPECT_TRUE(LegacyOrder::Read(bad).groups.empty());
}

}  // namespace
