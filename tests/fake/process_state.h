// What the library keeps for the life of the process, for tests that need
// each case to start as the process did.
#pragma once

// Frees what the library keeps (the Favorites copies, the custom filter
// buffer), zeroes its process-wide state (the records, the custom colours) as
// at load, and resets the fake.
void fresh_process();

// Heap blocks the library keeps for the process right now.
int kept_blocks();

// True when the fake holds nothing but those blocks and saw no misuse;
// otherwise prints what it holds.
bool only_kept_state_held();
