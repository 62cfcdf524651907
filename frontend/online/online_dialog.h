// The panels of the online update's dialog. Each takes the place of the one before.
#pragma once

#include "net/access/update_connection.h"
#include "resources/string_ids.h"

// Leads to the panel of an account or of addresses where the choice needs one.
void ShowConnectionPanel(void (*connect)(const LinkChoice& link));
void ShowDownloadOffer(std::u16string_view file_name, void (*download)());
// Adds a line to the offer, and draws it at once.
void ShowDownloadStarted();
void ShowOnlineMessage(StringId title, StringId text);
// Returns to the current page.
void CloseOnlineDialog();
