// The engine links to the front end, which these tests never reach.
#include "engine/base/setup_front_end.h"

Status EnterGraphicalSetup() {
  return Status::Unsupported;
}

void SelectGraphicsMode1024x768() {}
