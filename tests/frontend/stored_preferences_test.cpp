// The readers of the front end's own variables, on values that another program may have left.
#include <gtest/gtest.h>

#include "frontend/forms/stored_favorites.h"
#include "frontend/launcher/stored_launcher_order.h"
#include "frontend/review/stored_change_log.h"

namespace {

TEST(StoredPreferencesTest, TheLauncherTakesOnlyAnOrderOfItsOwnButtons) {
  constexpr LauncherOrder kUsual = {5, 6, 7, 8, 9};
  const std::pair<Bytes, LauncherOrder> kCases[] = {
      {{7, 0, 5, 0, 6, 0, 8, 0, 9, 0}, {7, 5, 6, 8, 9}},
      {{5, 0, 5, 0, 7, 0, 8, 0, 9, 0}, kUsual},        // a button twice
      {{9, 0, 8, 0, 7, 0, 6, 0, 10, 0}, kUsual},       // no such button
      {{9, 0, 8, 0, 7, 0, 6, 0, 5, 0, 4, 0}, kUsual},  // one more
      {{9, 0, 8, 0, 7, 0, 6, 0}, kUsual},              // one fewer
      {{}, kUsual},
  };
  for (const auto& [stored, order] : kCases) EXPECT_EQ(ParseLauncherOrder(stored, kUsual), order);
}

TEST(StoredPreferencesTest, TheChangeLogNeedsWholeEndedLines) {
  using Lines = std::vector<std::u16string>;
  const std::pair<Bytes, Lines> kCases[] = {
      {{'A', 0, 0, 0, 'B', 0, 'C', 0, 0, 0}, {u"A", u"BC"}},
      {{'A', 0, 0, 0, 'B', 0}, {}},  // the last line is not ended
      {{'A', 0, 0, 0, 0}, {}},       // half a character
      {{}, {}},
  };
  for (const auto& [stored, lines] : kCases) EXPECT_EQ(ParseChangeLog(stored), lines);
}

TEST(StoredPreferencesTest, FavouritesAreWholeEntries) {
  const Bytes two = {1, 0, 2, 0, 0x19, 0x27, 3, 0, 4, 0, 0x1A, 0x27};
  EXPECT_EQ(ParseFavorites(two), (std::vector<FavoriteEntry>{{1, 2, 10009}, {3, 4, 10010}}));
  EXPECT_EQ(ParseFavorites(ByteView(two).first(7)), std::nullopt);
  EXPECT_EQ(ParseFavorites({}), std::vector<FavoriteEntry>{});
}

}  // namespace
