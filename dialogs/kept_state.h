// What the dialogs keep on the heap from one call to the next: the Favorites
// path of each width (dialogs/favorites.h) and the A open records' custom
// filters (dialogs/file_dialog.h, and a purpose's, dialogs/purposes.h).
#pragma once

// Frees it and puts every kept dialog record back as at load, for a host
// that unloads the library (FreeLibrary) and may load it again: each load
// would otherwise leave these blocks behind. No call of the library may be
// running.
void release_kept_state();
