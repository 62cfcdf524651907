// Whether the firmware has started its network drivers.
#pragma once

// When they are off, it offers to switch them on and to restart into Iko Flash.
bool EnsureNetworkStack();
