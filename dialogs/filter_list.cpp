#include "dialogs/filter_list.h"

#include "dialogs/filter_text.h"
#include "errors/error_boxes.h"

char* build_filter_list(HWND owner, const char* caption, const char* filter) {
    char* list = make_filter_list(filter);
    if (list == nullptr) show_out_of_memory_box(owner, caption);
    return list;
}
