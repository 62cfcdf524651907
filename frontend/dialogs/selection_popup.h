// The modal list chooser.
#pragma once

#include "frontend/items/item_actions.h"
#include "frontend/items/item_record.h"
#include "platform/protocols/post_screen.h"

// The POST-screen protocol's menu while setup runs.
Status EFIAPI ShowPopupMenu(efi::HiiHandle package, uint16_t title, uint16_t legend,
                            MenuItem* items, uint16_t count, uint16_t* selection);
