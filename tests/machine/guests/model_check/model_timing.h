// Times the model's build and save for the benchmark.
#pragma once

// Publishes the package list of each board setting "forms0", "forms1", ... in turn, and logs the
// cycles of both jobs beside its number; all that several times over.
void TimeModel();
