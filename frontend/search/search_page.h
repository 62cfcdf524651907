// The page that finds questions by their prompts, and lists them as rows that can be changed.
#pragma once

// From Advanced Mode or Iko Mode; does nothing on any other page.
void OpenSearchPage();
// After an update of the model: searches again if the results' questions have been replaced.
void RebindSearchResults();
