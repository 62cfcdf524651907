// The boot popup: the list of devices on offer, two text-mode ways to show it, and the boot of the
// chosen one (BootPopupSelection, which the engine asks for). The list and the choice are in
// BootPopup().
#pragma once

#include "engine/boot/boot_popup_state.h"
#include "engine/post/display_services.h"
#include "platform/uefi/status.h"

// Runs the setup entry steps (the password prompt among them) and builds a fresh list.
Status PrepareBootPopupList();
// Only the list, for a page that is built before anyone has entered: the entry asks for itself.
Status BuildBootPopupList();

// Shows the list in the "BBS MENU" box and records the choice.
void RunBbsMenuPopup();

// Shows the list, followed by "Enter Setup", through the POST-screen protocol's menu. Records the
// choice or requests setup.
Status RunBootMenuPopup();
// The same on a cleared text screen.
void RunGraphicalBootMenu();
