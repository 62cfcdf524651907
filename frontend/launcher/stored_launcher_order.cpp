#include "frontend/launcher/stored_launcher_order.h"

#include <algorithm>

LauncherOrder ParseLauncherOrder(ByteView stored, const LauncherOrder& usual) {
  if (stored.size() != sizeof(LauncherOrder)) return usual;
  const LauncherOrder order = *LoadAt<LauncherOrder>(stored, 0);
  return std::ranges::is_permutation(order, usual) ? order : usual;
}
