/*
 * Checks a host's options record and reads it into a dialog_tuning, turning empty texts into null
 * so that the dialogs test for null alone. The texts are pointed to, not copied, so the host's
 * record and strings must outlive the dialog call.
 */
#include "dialogs/dialog_options.h"

#include "common/text.h"

namespace {

const wchar_t* asked(const wchar_t* text) { return text != nullptr && text[0] != L'\0' ? text : nullptr; }

}  // namespace

outcome read_options(dozova_dialog_options* options, dialog_tuning* tuning) {
    *tuning = dialog_tuning{};
    if (options == nullptr) return succeeded();
    // The record's size names the fields it has; there is one version yet.
    if (options->size != sizeof(dozova_dialog_options)) return failed_with_system_text(ERROR_INVALID_PARAMETER);
    const wchar_t* purpose = asked(options->purpose);
    // A purpose of exactly DOZOVA_PURPOSE_MAX units passes. Both refusals come before the first
    // assignment, so a refused record leaves the tuning zeroed.
    if (purpose != nullptr && text_longer_than(purpose, DOZOVA_PURPOSE_MAX))
        return failed_with_system_text(ERROR_INVALID_PARAMETER);
    tuning->title = asked(options->title);
    tuning->ok_label = asked(options->ok_label);
    tuning->file_name_label = asked(options->file_name_label);
    tuning->purpose = purpose;
    tuning->file_type = options->file_type;
    tuning->several = options->several != 0;
    tuning->chosen_file_type = &options->chosen_file_type;
    return succeeded();
}
