// The links whose destination can only be settled when all pages are known.
#pragma once

// Indexes the questions and settles every such link. Call it whenever pages have come or gone.
void LinkPages();
