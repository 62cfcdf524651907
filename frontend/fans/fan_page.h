// The page on which the user picks a profile for each fan, or drags its curve. It lies over the
// current page, and every choice takes effect at once.
#pragma once

// Builds Pages().fans anew and shows it, when Advanced Mode or Iko Mode is in front.
void OnF6Key();
