// The engine_start hook's own member, which the engine runs when a build leaves the hook out.
#pragma once

// Sets up the POST message area and takes the operating system's request for setup.
void OnEngineStart();
