// Updating the firmware from the board maker's server.
#pragma once

// Asks how to connect, from the Iko Flash page. When the network stack is off, it offers to switch
// it on and restart instead.
void OpenOnlineUpdate();
// Takes the connection down, if there is one.
void CloseOnlineUpdate();
