// Binding the built-in pages to the form sets that are really installed.
#pragma once

// Starts the page list with the built-in pages. A form set that has changed since the firmware was
// built is parsed in place of its pages.
void AddBuiltInPages();
