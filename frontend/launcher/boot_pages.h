// The launcher's Boot and BBS pages, and the boot menu of Iko Mode.
#pragma once

// Build Pages().boot and Pages().bbs_menu.
void BuildBootPage();
void BuildBbsMenuPage();
void OnF8Key();
