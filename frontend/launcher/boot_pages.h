// The launcher's two pages: Boot, where the boot order is dragged into shape, and the BBS menu,
// which starts a device.
#pragma once

#include <cstdint>

// The values are the legacy device types.
enum class BootClass : uint8_t { Floppy = 1, Disk = 2, Optical = 3, Usb = 5 };

// By the first node of the option's path. Whatever else, or no option at all, is a disk.
BootClass ClassifyBootOption(uint16_t number);

// Build Pages().boot and Pages().bbs_menu, without their rows.
void BuildBootPage();
void BuildBbsMenuPage();

// Show the page with rows for the options that there are now.
void OpenBootPage();
void OpenBbsMenuPage();
