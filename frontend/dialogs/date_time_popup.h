// The popup in which the user sets the machine's clock.
#pragma once

void OpenDateTimePopup();
