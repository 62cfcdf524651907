// The popup that switches the board's lighting.
#pragma once

void OnF4Key();
