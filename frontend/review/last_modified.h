// The popup that lists what the last save changed.
#pragma once

void OnLastModifiedButton();
