// The engine's Form Browser 2 protocol, through which other modules show their forms and reach
// the values that setup holds for them.
#pragma once

namespace efi {
struct FormBrowser2;
}

efi::FormBrowser2& FormBrowser();

// Uninstalls the first Form Browser 2 instance that is installed.
void RemoveOtherFormBrowsers();
