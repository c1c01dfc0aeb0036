#include "dialogs/purposes.h"

#include "common/text.h"

namespace {

bool same_text(const wchar_t* a, const wchar_t* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == L'\0') return true;
    return false;
}

}  // namespace

template <typename C>
file_dialog_state<C>* purpose_dialog(file_dialog_kind kind, const wchar_t* purpose) {
    purpose_record<C>* records = kind == file_dialog_kind::open ? open_purposes<C> : save_purposes<C>;
    for (size_t i = 0; i < kept_purposes; ++i)
        if (records[i].state == 2 && same_text(records[i].name, purpose)) return &records[i].dialog;
    // Two threads that name one new purpose at once may each take a place;
    // the first is found from then on.
    for (size_t i = 0; i < kept_purposes; ++i) {
        if (InterlockedCompareExchange(&records[i].state, 1, 0) != 0) continue;
        text_copy(records[i].name, purpose);
        InterlockedExchange(&records[i].state, 2);
        return &records[i].dialog;
    }
    return nullptr;
}
template file_dialog_state<char>* purpose_dialog<char>(file_dialog_kind, const wchar_t*);
template file_dialog_state<wchar_t>* purpose_dialog<wchar_t>(file_dialog_kind, const wchar_t*);
