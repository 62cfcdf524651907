// Iko Flash, the page that updates the firmware.
#pragma once

void EnterIkoFlash();
