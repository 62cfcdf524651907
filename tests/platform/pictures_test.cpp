// The BMP and JPEG converters, on files from other encoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/pictures/bmp.h"
#include "platform/pictures/jpeg.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/host_files.h"

namespace {

using Converter = Status (*)(ByteView, Picture&);

class PicturesTest : public testing::Test {
 protected:
  static Bytes Sample(const std::string& name) { return ReadBuiltFile("pictures/" + name); }

  static Status Try(Converter convert, ByteView file) {
    Picture picture;
    const Status status = convert(file, picture);
    EXPECT_EQ(IsError(status), picture.Pixels().empty());
    return status;
  }

  // The largest difference of any channel from the picture that was encoded.
  static int WorstError(Converter convert, const std::string& name, uint32_t width) {
    Picture picture;
    if (IsError(convert(Sample(name), picture)) || picture.Width() != width ||
        picture.Height() != 75)
      return INT_MAX;
    const Bytes source = Sample(name + ".rgb");
    auto expected = source.begin();
    int worst = 0;
    for (const efi::BltPixel& pixel : picture.Pixels()) {
      for (const int channel : {pixel.red, pixel.green, pixel.blue})
        worst = std::max(worst, std::abs(channel - *expected++));
      // The fourth byte goes to the screen too, and stays zero.
      worst = std::max(worst, int{pixel.reserved});
    }
    return worst;
  }

  static Bytes::iterator Marker(Bytes& file, uint8_t marker) {
    return std::ranges::search(file, Bytes{0xFF, marker}).begin();
  }

  FakeFirmware firmware;
};

TEST_F(PicturesTest, BmpOfEveryDepthConvertsExactly) {
  for (const int depth : {1, 4, 8, 24, 32}) {
    const std::string name = std::to_string(depth) + ".bmp";
    ASSERT_EQ(Sample(name)[28], depth);
    EXPECT_EQ(WorstError(ConvertBmpToGopBlt, name, 101), 0) << name;
  }
  // Its negative height says that the rows run from the top.
  ASSERT_EQ(LoadAt<int32_t>(Sample("top_down.bmp"), 22), -75);
  EXPECT_EQ(WorstError(ConvertBmpToGopBlt, "top_down.bmp", 101), 0);
}

TEST_F(PicturesTest, BmpOutsideTheSubsetOrTheDataIsRefused) {
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
  } damages[] = {{"no signature", 0, 0x4E42},
                 {"a short header", 14, 12},
                 {"run lengths", 30, 1},
                 {"16 bits", 28, 16},
                 {"2 bits", 28, 2},
                 {"no width", 18, 0},
                 {"too high", 22, 76},
                 {"too high from the top", 22, 0xFFFFFFB4},
                 {"no height at all", 22, 0x80000000},
                 {"rows beyond the end", 10, 0xFFFFFFF0},
                 {"colours beyond the end", 14, 0x10000}};
  for (const auto& damage : damages) {
    Bytes file = Sample("8.bmp");
    StoreAt(file, damage.offset, damage.value);
    EXPECT_EQ(Try(ConvertBmpToGopBlt, file), Status::Unsupported) << damage.what;
    // The POST screen reads the rows of a large picture a band at a time, without a Picture.
    EXPECT_FALSE(BmpRows::Open(file)) << damage.what;
  }
  // Fewer colours than the pixels name: those beyond the palette are black.
  Bytes few_colours = Sample("8.bmp");
  StoreAt(few_colours, 46, uint32_t{2});
  EXPECT_EQ(Try(ConvertBmpToGopBlt, few_colours), Status::Success);
  // More colours than the depth can name: the palette holds as many as it can.
  Bytes many_colours = Sample("8.bmp");
  StoreAt(many_colours, 46, uint32_t{0x10000});
  EXPECT_EQ(Try(ConvertBmpToGopBlt, many_colours), Status::Success);
  for (const char* name : {"run_lengths.bmp", "bit_fields.bmp"})
    EXPECT_EQ(Try(ConvertBmpToGopBlt, Sample(name)), Status::Unsupported) << name;
  for (const char* name : {"24.bmp", "top_down.bmp"}) {
    const Bytes file = Sample(name);
    EXPECT_EQ(Try(ConvertBmpToGopBlt, ByteView(file).first(file.size() - 1)), Status::Unsupported);
  }
}

TEST_F(PicturesTest, JpegComesCloseToItsSourceOnBothPaths) {
  for (const Converter convert : {ConvertJpegToGopBlt, DecodeJfif}) {
    EXPECT_LE(WorstError(convert, "444.jpg", 100), 12);
    EXPECT_LE(WorstError(convert, "420.jpg", 100), 16);
    EXPECT_LE(WorstError(convert, "grey.jpg", 100), 8);
  }
  EXPECT_EQ(WorstError(ConvertJpegToGopBlt, "restarts.jpg", 100),
            WorstError(ConvertJpegToGopBlt, "420.jpg", 100));
  EXPECT_EQ(WorstError(ConvertJpegToGopBlt, "grey_restarts.jpg", 100),
            WorstError(ConvertJpegToGopBlt, "grey.jpg", 100));
  EXPECT_EQ(Try(DecodeJfif, Sample("restarts.jpg")), Status::Unsupported);
  // Its luma selects the tables numbered 1, its chroma those numbered 0.
  for (const Converter convert : {ConvertJpegToGopBlt, DecodeJfif}) {
    EXPECT_EQ(WorstError(convert, "swapped_tables.jpg", 100), WorstError(convert, "420.jpg", 100));
  }

  // The byte scan needs no start marker, the walk does.
  Bytes no_start = Sample("444.jpg");
  no_start[1] = 0;
  EXPECT_EQ(Try(ConvertJpegToGopBlt, no_start), Status::Unsupported);
  EXPECT_EQ(Try(DecodeJfif, no_start), Status::Success);

  Bytes without_jfif = Sample("444.jpg");
  Marker(without_jfif, 0xE0)[1] = 0xE1;
  EXPECT_EQ(Try(ConvertJpegToGopBlt, without_jfif), Status::Success);
  EXPECT_EQ(Try(DecodeJfif, without_jfif), Status::Unsupported);
  // An interval longer than the picture: no restart marker follows, yet the segment is there.
  Bytes long_interval = Sample("444.jpg");
  const Bytes interval = {0xFF, 0xDD, 0, 4, 0xFF, 0xFF};
  long_interval.insert(Marker(long_interval, 0xDA), interval.begin(), interval.end());
  EXPECT_EQ(Try(ConvertJpegToGopBlt, long_interval), Status::Success);
  EXPECT_EQ(Try(DecodeJfif, long_interval), Status::Unsupported);
  // A segment of a reserved marker: the walk knows it not, the byte scan looks past it.
  Bytes reserved_marker = Sample("444.jpg");
  const Bytes reserved = {0xFF, 0xC8, 0, 2};
  reserved_marker.insert(Marker(reserved_marker, 0xDA), reserved.begin(), reserved.end());
  EXPECT_EQ(Try(ConvertJpegToGopBlt, reserved_marker), Status::Unsupported);
  EXPECT_EQ(Try(DecodeJfif, reserved_marker), Status::Success);
}

TEST_F(PicturesTest, JpegOutsideTheSubsetOrTheDataIsRefused) {
  const Bytes good = Sample("420.jpg");
  Bytes foreign_table = good;
  Marker(foreign_table, 0xC4)[4] = 0x02;
  Bytes huge = good;
  std::fill_n(Marker(huge, 0xC0) + 5, 4, 0x70);
  Bytes four_components = good;
  Marker(four_components, 0xC0)[9] = 4;
  // Coded data of 1 bits alone, which begin no code of a table.
  Bytes no_codes = Sample("grey.jpg");
  for (auto byte = Marker(no_codes, 0xDA) + 10; byte + 3 < no_codes.end(); byte += 2) {
    byte[0] = 0xFF;
    byte[1] = 0;
  }
  // Coefficients that run past the end of their block: tables of one code each, 0 for a DC of
  // size 0 and 0 for an AC of run 1, and data of 0 bits alone.
  Bytes overrun = Sample("grey.jpg");
  Bytes one_code_tables = {0xFF, 0xC4, 0, 2 + 2 * 18};
  for (const auto& [table, symbol] : {std::pair<uint8_t, uint8_t>{0x00, 0x00}, {0x10, 0x11}}) {
    const Bytes counts = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    one_code_tables.push_back(table);
    one_code_tables.insert(one_code_tables.end(), counts.begin(), counts.end());
    one_code_tables.push_back(symbol);
  }
  overrun.insert(Marker(overrun, 0xDA), one_code_tables.begin(), one_code_tables.end());
  std::fill(Marker(overrun, 0xDA) + 10, overrun.end() - 2, 0);
  const Bytes cut(good.begin(), good.end() - 20);
  // The frame gives each component's id and quantisation table, the scan its Huffman tables.
  const struct {
    const char* what;
    uint8_t marker;
    size_t offset;
    uint8_t value;
  } selections[] = {{"a quantisation table never defined", 0xC0, 18, 2},
                    {"a quantisation table beyond the baseline's", 0xC0, 18, 4},
                    {"a DC table beyond the baseline's", 0xDA, 10, 0x21},
                    {"an AC table beyond the baseline's", 0xDA, 10, 0x12},
                    {"a component that the frame lacks", 0xDA, 9, 9},
                    {"a scan without every component", 0xDA, 4, 2},
                    {"12-bit samples", 0xC0, 4, 12},
                    {"the luma's table numbered beyond the baseline's", 0xDB, 4, 0x04},
                    {"chroma sampled 2 x 2", 0xC0, 14, 0x22}};
  // A later table of 16-bit entries takes the place of the luma's.
  Bytes wide_table = Sample("swapped_tables.jpg");
  Bytes table = {0xFF, 0xDB, 0, 3 + 128, 0x11};
  table.resize(table.size() + 128, 1);
  wide_table.insert(Marker(wide_table, 0xC0), table.begin(), table.end());
  // A segment that does not start with a marker, which the walk and the byte scan both miss.
  Bytes no_marker = Sample("swapped_tables.jpg");
  Marker(no_marker, 0xDB)[0] = 0;
  for (const Converter convert : {ConvertJpegToGopBlt, DecodeJfif}) {
    for (const Bytes& file : {Sample("progressive.jpg"), Sample("422.jpg"), foreign_table, huge,
                              four_components, no_codes, overrun, cut, wide_table, no_marker}) {
      EXPECT_EQ(Try(convert, file), Status::Unsupported);
    }
    for (const auto& selection : selections) {
      Bytes file = Sample("swapped_tables.jpg");
      Marker(file, selection.marker)[selection.offset] = selection.value;
      EXPECT_EQ(Try(convert, file), Status::Unsupported) << selection.what;
    }
  }
}

TEST_F(PicturesTest, RandomDamageNeverLeavesTheData) {
  const std::pair<Converter, const char*> subjects[] = {{ConvertJpegToGopBlt, "restarts.jpg"},
                                                        {ConvertJpegToGopBlt, "grey_restarts.jpg"},
                                                        {DecodeJfif, "444.jpg"},
                                                        {ConvertBmpToGopBlt, "4.bmp"},
                                                        {ConvertBmpToGopBlt, "top_down.bmp"}};
  std::minstd_rand random(1);
  for (const auto& [convert, name] : subjects) {
    const Bytes good = Sample(name);
    for (int round = 0; round < 300; ++round) {
      Bytes file = good;
      // The headers and tables are where damage does the most harm.
      for (int i = 0; i < 3; ++i) file[random() % 700] = static_cast<uint8_t>(random());
      Try(convert, file);
    }
  }
}

}  // namespace
