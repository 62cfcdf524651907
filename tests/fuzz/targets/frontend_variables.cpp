// What the front end keeps in its own variables: the favourites, the change log and the order of
// the launcher's buttons.
#include "frontend/forms/stored_favorites.h"
#include "frontend/launcher/stored_launcher_order.h"
#include "frontend/review/stored_change_log.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr LauncherOrder kUsualOrder = {5, 6, 7, 8, 9};

}  // namespace

void FuzzFrontendVariables(ByteView input) {
  ParseFavorites(input);
  ParseChangeLog(input);
  ParseLauncherOrder(input, kUsualOrder);
}
