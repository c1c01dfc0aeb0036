/*
 * Exports letter-case tests that hand each character code to the shared classifiers; a mixed pair
 * may come in either order.
 */
#include "exports/dozova.h"
#include "common/char_classes.h"

extern "C" int DOZOVA_CALL is_uppercase(int character) { return is_upper_letter(character); }

extern "C" int DOZOVA_CALL is_lowercase(int character) { return is_lower_letter(character); }

extern "C" int DOZOVA_CALL is_mixed_case(int first, int second) {
    return (is_upper_letter(first) && is_lower_letter(second)) ||
           (is_lower_letter(first) && is_upper_letter(second));
}
