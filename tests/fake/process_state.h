// What the library keeps for the life of the process, for tests that need
// each case to start as the process did.
#pragma once

// Frees what the library keeps and puts its records back as its unloading
// does (release_kept_state), zeroes the custom colours as at load, and resets
// the fake.
void fresh_process();

// Heap blocks the library keeps for the process right now.
int kept_blocks();

// True when the fake holds nothing but those blocks and saw no misuse;
// otherwise prints what it holds.
bool only_kept_state_held();
