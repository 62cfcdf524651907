// The dashboard's choice of a performance mode. It is stored only when the user leaves Iko Mode or
// saves.
#pragma once

// Selects and shows the mode of the value cache.
void ReadPerformanceMode();
// They go round the three modes that can be chosen; Customized only comes about by hand.
void SelectNextPerformanceMode();
void SelectPreviousPerformanceMode();
