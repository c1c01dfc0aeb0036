/*
 * Defines one int with external linkage, zero at program start.
 */
#include "dialogs/file_selection.h"

int selection_sort_sign;
