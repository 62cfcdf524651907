#include "frontend/online/online_update.h"

void OpenOnlineUpdate() {}
void CloseOnlineUpdate() {}
