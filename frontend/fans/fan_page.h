// The page on which the user picks a profile for each fan, or drags its curve. It lies over the
// current page, and every choice takes effect at once.
#pragma once

// Builds Pages().fans anew and shows it, when Advanced Mode or Iko Mode is in front.
void OnF6Key();

// A member of the hooks of the start, of a changed value, of a discard and of loaded defaults or
// imported values. The fans run what the value cache holds, and the Iko Mode chart shows it,
// however the value came there: a form, a profile, the defaults or a discard.
void FollowStoredFanSettings();
