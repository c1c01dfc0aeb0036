#include "dialogs/file_dialog.h"

#include <cderr.h>

#include "common/uncopyable.h"
#include "dialogs/custom_filter.h"
#include "dialogs/favorites.h"
#include "dialogs/file_selection.h"
#include "dialogs/filter_list.h"
#include "dialogs/purposes.h"
#include "dialogs/width_text.h"
#include "errors/error_boxes.h"
#include "platform/heap_guard.h"

// The record in its short form, without the three fields later platforms
// added: 76 bytes on x86, and its x86-64 counterpart, 136 bytes, in which
// every pointer and handle takes 8. The W record has the same layout.
static_assert(sizeof(OPENFILENAME_NT4A) == (sizeof(void*) == 8 ? 136 : 76), "the record's short form");
static_assert(sizeof(OPENFILENAME_NT4W) == sizeof(OPENFILENAME_NT4A), "the W record's short form");

namespace {

template <typename C>
file_dialog_state<C>& state_of(file_dialog_kind kind) {
    return kind == file_dialog_kind::open ? open_dialog<C> : save_dialog<C>;
}

// Only the A open record keeps a custom filter, as hosts of commdlg_open
// expect; Wine's W dialog given an incomplete one shows no file types at all.
template <typename C>
constexpr bool keeps_custom_filter = sizeof(C) == 1;

// Wine's W dialog writes a whole multi-selection whatever nMaxFile says, so
// it is given a buffer of the library's own with this many units beyond the
// caller's size, and only what fits the caller's buffer is copied into it.
template <typename C>
constexpr bool writes_past_buffer = sizeof(C) == 2;
constexpr size_t overrun_margin = 32768;

// That buffer, or null when the heap cannot supply it or its size would not
// fit a size_t.
template <typename C>
C* new_answer_buffer(unsigned int file_buffer_size) {
    if (file_buffer_size > size_t(-1) / sizeof(C) - overrun_margin) return nullptr;
    return static_cast<C*>(platform::heap_alloc((file_buffer_size + overrun_margin) * sizeof(C)));
}

// The current directory in folder, or null when it cannot be read or does not
// fit: the dialog then picks its own start folder.
template <typename C>
const C* current_directory(C (&folder)[MAX_PATH]) {
    DWORD length = text_calls<C>::GetCurrentDirectory(MAX_PATH, folder);
    return length >= 1 && length < MAX_PATH ? folder : nullptr;
}

// The kept record of a dialog kind, held by one call at a time. The record
// and its custom filter are what a call reads, the dialog writes and the next
// call takes up: two calls on one record would each be given the other's
// buffers, and whichever returned last would leave its own behind.
struct record_claim : uncopyable {
    volatile LONG& in_use;
    const bool held;
    explicit record_claim(volatile LONG& flag) : in_use(flag), held(InterlockedCompareExchange(&flag, 1, 0) == 0) {}
    ~record_claim() {
        if (held) InterlockedExchange(&in_use, 0);
    }
};

// False when the heap cannot supply the A open record's custom filter.
template <typename C>
bool make_record_ready(file_dialog_state<C>& dialog, file_dialog_kind kind) {
    if (dialog.ready) return true;
    if (keeps_custom_filter<C> && kind == file_dialog_kind::open) {
        C* buffer = static_cast<C*>(platform::heap_zero_alloc(custom_filter_size * sizeof(C)));
        if (buffer == nullptr) return false;
        dialog.custom_filter = buffer;
    }
    dialog.record.lStructSize = sizeof dialog.record;
    dialog.ready = true;
    return true;
}

// Whether the dialog's answer fits the caller's size units: the units the
// caller keeps (up to the end of the one text, or of the name list of an
// Explorer-style multi-selection), 0 when that end is not inside them or the
// multi-selection is cut off as selection_shape_of has it.
struct answer_fit {
    size_t units;
    bool name_list;
};

template <typename C>
answer_fit fit_of(const C* answer, unsigned int size, unsigned short name_offset, bool multiple) {
    selection_shape shape = multiple ? selection_shape_of(answer, size, name_offset) : selection_shape::one_text;
    if (shape == selection_shape::cut_off) return {0, false};
    if (shape == selection_shape::name_list) {
        size_t end = name_offset;
        while (answer[end] != C(0)) end += text_length(answer + end) + 1;
        return {end + 1, true};
    }
    size_t end = text_length_within(answer, size);
    return {end < size ? end + 1 : 0, false};
}

// A request with what its export's arguments come to: its start folder
// found, its options read.
template <typename C>
struct prepared_request {
    const file_dialog_request<C>& asked;
    const C* start_folder;
    dialog_tuning tuning;
};

// What a choice set in the record: the offset of the first name in the
// buffer, and the file type the user chose.
struct dialog_choice {
    unsigned short name_offset;
    unsigned int file_type;
};

// Shows the dialog with the given record on the given buffer of size units
// (the request's, or one of the library's own).
template <typename C>
outcome show_dialog(const prepared_request<C>& call, file_dialog_state<C>& dialog, C* file_buffer,
                    DWORD size, dialog_choice* choice) {
    heap_block_guard filter_list{make_filter_list(call.asked.filter)};
    if (filter_list.block == nullptr) return out_of_memory();
    const C* list = static_cast<const C*>(filter_list.block);

    auto& record = dialog.record;
    // The title and the type to start with, each call afresh: a call without
    // them keeps the dialog's own title and the type chosen last.
    heap_block_guard title_copy{nullptr};
    const C* title = nullptr;
    const outcome titled = text_in_width(call.tuning.title, title_copy, &title);
    if (!titled.succeeded) return titled;
    if (call.tuning.file_type > file_type_count(list)) return failed_with_system_text(ERROR_INVALID_PARAMETER);
    // A type asked is for this call alone: a dialog that ends without a
    // choice leaves the record on the type chosen last.
    const DWORD type_chosen_last = record.nFilterIndex;
    if (call.tuning.file_type != 0) record.nFilterIndex = call.tuning.file_type;
    record.lpstrTitle = title;
    if (dialog.custom_filter != nullptr) {
        const bool complete = complete_custom_filter(dialog.custom_filter, list);
        record.lpstrCustomFilter = complete ? dialog.custom_filter : nullptr;
        record.nMaxCustFilter = complete ? DWORD(custom_filter_size) : 0;
    }
    record.lpstrInitialDir = call.start_folder;
    record.lpstrDefExt = call.asked.default_extension;
    record.lpstrFilter = list;
    record.lpstrFile = file_buffer;
    record.nMaxFile = size;
    record.Flags = call.asked.flags;
    record.hwndOwner = call.asked.owner;
    bool chosen = call.asked.kind == file_dialog_kind::open ? text_calls<C>::GetOpenFileName(&record)
                                                            : text_calls<C>::GetSaveFileName(&record);
    if (!chosen) {
        if (call.tuning.file_type != 0) record.nFilterIndex = type_chosen_last;
        return dialog_outcome();
    }
    *choice = {record.nFileOffset, record.nFilterIndex};
    return succeeded();
}

// Shows the dialog on the request's buffer, or on one of the library's own
// for the W dialog, whose choice is then copied into the request's as far as
// it fits it.
template <typename C>
file_dialog_answer show_on_buffer(const prepared_request<C>& call, file_dialog_state<C>& dialog) {
    C* answer = call.asked.file_buffer;
    DWORD told = call.asked.file_buffer_size;
    heap_block_guard own_buffer{nullptr};
    if constexpr (writes_past_buffer<C>) {
        answer = new_answer_buffer<C>(call.asked.file_buffer_size);
        if (answer == nullptr) return {out_of_memory(), 0, false};
        own_buffer.block = answer;
        // The proposed name, as much of it as the caller's buffer holds.
        size_t n = text_length_within(call.asked.file_buffer, call.asked.file_buffer_size);
        for (size_t i = 0; i < n; ++i) answer[i] = call.asked.file_buffer[i];
        answer[n] = C(0);
        // The dialog is told the whole buffer: Wine's old-style dialog cuts
        // its one text to the size it is told, and a cut path would pass for
        // a choice.
        const unsigned int size = call.asked.file_buffer_size;
        told = size > MAXDWORD - overrun_margin ? MAXDWORD : DWORD(size + overrun_margin);
    }
    dialog_choice choice{};
    const outcome shown = show_dialog(call, dialog, answer, told, &choice);
    if (!shown.succeeded) return {shown, 0, false};
    // Windows fails a choice that does not fit as too small a buffer; Wine's
    // A dialog returns a multi-selection cut off at the buffer's end.
    const bool multiple = call.asked.kind == file_dialog_kind::open && (call.asked.flags & OFN_ALLOWMULTISELECT) != 0;
    const answer_fit fit = fit_of(answer, call.asked.file_buffer_size, choice.name_offset, multiple);
    if (fit.units == 0) return {failed_with_dialog_error(FNERR_BUFFERTOOSMALL), 0, false};
    if (answer != call.asked.file_buffer)
        for (size_t i = 0; i < fit.units; ++i) call.asked.file_buffer[i] = answer[i];
    if (call.tuning.chosen_file_type != nullptr) *call.tuning.chosen_file_type = choice.file_type;
    return {succeeded(), choice.name_offset, fit.name_list};
}

// The start folder: Favorites when start_in_favorites is nonzero (into
// folder), else initial_dir, else the current directory (into folder), else
// null for the dialog's own choice. Fails as the Favorites lookup fails.
template <typename C>
outcome find_start_folder(int start_in_favorites, const C* initial_dir, C (&folder)[MAX_PATH],
                          const C** start_folder) {
    *start_folder = initial_dir;
    if (start_in_favorites != 0) {
        const outcome found = favorites_path_in(folder);
        if (!found.succeeded) return found;
        *start_folder = folder;
    } else if (initial_dir == nullptr || initial_dir[0] == C(0)) {
        *start_folder = current_directory(folder);
    }
    return succeeded();
}

// Shows the dialog in the request's kept record, or in one of its own when
// none is kept for its purpose or another thread's call holds that.
template <typename C>
file_dialog_answer show_in_kept_record(const prepared_request<C>& call) {
    const file_dialog_kind kind = call.asked.kind;
    const wchar_t* purpose = call.tuning.purpose;
    file_dialog_state<C>* kept = purpose != nullptr ? purpose_dialog<C>(kind, purpose) : &state_of<C>(kind);
    if (kept != nullptr) {
        record_claim claim{kept->in_use};
        if (claim.held) {
            if (!make_record_ready(*kept, kind)) return {out_of_memory(), 0, false};
            return show_on_buffer(call, *kept);
        }
    }
    // A purpose beyond those kept, or a record in use: what the user chooses
    // here is not kept for the next call.
    file_dialog_state<C> own{};
    own.record.lStructSize = sizeof own.record;
    return show_on_buffer(call, own);
}

}  // namespace

template <typename C>
file_dialog_answer run_file_dialog(const file_dialog_request<C>& request) {
    prepared_request<C> call{request, nullptr, {}};
    C folder[MAX_PATH];
    outcome ready = read_options(request.options, &call.tuning);
    if (ready.succeeded)
        ready = find_start_folder(request.start_in_favorites, request.initial_dir, folder, &call.start_folder);
    file_dialog_answer answer{ready, 0, false};
    if (ready.succeeded) answer = show_in_kept_record(call);
    if (!answer.result.succeeded) request.file_buffer[0] = C(0);
    return answer;
}

#define FILE_DIALOG_FOR(C)                                                           \
    template file_dialog_answer run_file_dialog<C>(const file_dialog_request<C>&);
FILE_DIALOG_FOR(char)
FILE_DIALOG_FOR(wchar_t)
#undef FILE_DIALOG_FOR
