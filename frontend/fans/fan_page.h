// The page on which the fan curves are tuned.
#pragma once

void OnF6Key();
