/* The dialogs of the library as a host built the MSVC way meets them, for
   a machine whose suite has no test harness of its own (ARM64): the real
   file-open dialog with a multi-selection and a cancel, a selection too
   large for its buffer and its error box, the folder picker in both
   widths. A person on a second thread waits for each window, types into it
   and presses its buttons. Prints a line a case and "N passed, M failed". */
#include <windows.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include "dialog_search.h"
#include "dozova.h"

static const char caption[] = "dozova dialogs";
static int failures, cases, failed_cases;

static void check(int ok, const char* what) {
    if (!ok) {
        ++failures;
        printf("    FAILED: %s\n", what);
    }
}

/* A case ends; it failed when a check since failures_before did. */
static void case_done(int failures_before) {
    ++cases;
    if (failures != failures_before) ++failed_cases;
}

/* What the person is to do with the next dialog, and what it saw. */
typedef struct {
    const char* typed; /* into the file name box; null: cancel */
    const wchar_t* typed_folder; /* into the folder picker; null: cancel */
    int picker; /* the dialog is the folder picker */
    int answer_box; /* a box titled caption follows: read it and press OK */
    int opened;
    char box_text[512];
} visit;

enum { picker_name_box = 1152, box_text = 0xFFFF };

static int picker_ready(HWND dialog) {
    char name[16] = "";
    HWND box = GetDlgItem(dialog, picker_name_box);
    if (box) GetClassNameA(box, name, sizeof name);
    return strcmp(name, "Edit") == 0;
}

static int message_box_ready(HWND dialog) {
    char title[64] = "";
    GetWindowTextA(dialog, title, sizeof title);
    return strcmp(title, caption) == 0 && GetDlgItem(dialog, box_text);
}

static DWORD WINAPI person(void* parameter) {
    visit* v = (visit*)parameter;
    HWND dialog = wait_for_dialog(0, v->picker ? picker_ready : file_dialog_ready, 20000);
    if (!dialog) return 1;
    v->opened = 1;
    if (v->typed) {
        SetDlgItemTextA(dialog, file_name_box, v->typed);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else if (v->typed_folder) {
        SetDlgItemTextW(dialog, picker_name_box, v->typed_folder);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    if (v->answer_box == 1) {
        HWND box = wait_for_dialog(0, message_box_ready, 20000);
        if (!box) return 1;
        GetDlgItemTextA(box, box_text, v->box_text, sizeof v->box_text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

static HANDLE person_beside(visit* v) { return CreateThread(NULL, 0, person, v, 0, NULL); }

static void after(HANDLE thread, visit* v, const char* name) {
    DWORD status = 1;
    if (WaitForSingleObject(thread, 30000) != WAIT_OBJECT_0) TerminateThread(thread, 1);
    GetExitCodeThread(thread, &status);
    CloseHandle(thread);
    printf("  %s\n", name);
    check(v->opened, "the dialog opened");
    check(status == 0, "the person did all there was to do");
}

static void make_file(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    CloseHandle(file);
}

int main(void) {
    static const char folder[] = "C:\\dozova-dialogs";
    static const char sorted[] = "C:\\dozova-dialogs\0A.txt\0b.txt\0c.txt\0";
    const unsigned int multi = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    static char buffer[1024];
    static wchar_t wide_path[MAX_PATH];
    static char path[MAX_PATH];
    int result, before;
    visit v;
    HANDLE thread;

    CreateDirectoryA(folder, NULL);
    CreateDirectoryA("C:\\dozova-dialogs\\sub", NULL);
    make_file("C:\\dozova-dialogs\\b.txt");
    make_file("C:\\dozova-dialogs\\A.txt");
    make_file("C:\\dozova-dialogs\\c.txt");

    /* Three names chosen out of order come back ascending, A-Z folded. */
    before = failures;
    memset(&v, 0, sizeof v);
    v.typed = "\"b.txt\" \"c.txt\" \"A.txt\"";
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, sizeof buffer, buffer, 0);
    after(thread, &v, "commdlg_open: a multi-selection, sorted ascending");
    check(result == 1, "the result is 1");
    check(memcmp(buffer, sorted, sizeof sorted) == 0, "the folder, then A.txt, b.txt and c.txt, and a NUL");
    case_done(before);

    before = failures;
    memset(&v, 0, sizeof v);
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, sizeof buffer, buffer, 0);
    after(thread, &v, "commdlg_open: a cancel");
    check(result == 0 && buffer[0] == '\0', "0 and an empty buffer");
    case_done(before);

    /* The same three names do not fit in 30 bytes: the dialog's failure, told in a box. */
    before = failures;
    memset(&v, 0, sizeof v);
    v.typed = "\"b.txt\" \"c.txt\" \"A.txt\"";
    v.answer_box = 1;
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, 30, buffer, 0);
    after(thread, &v, "commdlg_open: a selection too large for its buffer");
    check(result == 0 && buffer[0] == '\0', "0 and an empty buffer");
    check(strcmp(v.box_text, "CommDlgExtendedError() returned err code 12291") == 0, "the box names 12291");
    case_done(before);

    before = failures;
    memset(&v, 0, sizeof v);
    v.picker = 1;
    v.typed_folder = L"sub";
    thread = person_beside(&v);
    result = pick_folder(NULL, caption, folder, path, sizeof path);
    after(thread, &v, "pick_folder: a folder typed in the start folder");
    check(result == 1 && strcmp(path, "C:\\dozova-dialogs\\sub") == 0, "1 and the folder's path");
    case_done(before);

    before = failures;
    memset(&v, 0, sizeof v);
    v.picker = 1;
    thread = person_beside(&v);
    result = pick_folder_w(NULL, L"dozova dialogs", L"C:\\dozova-dialogs", wide_path, MAX_PATH);
    after(thread, &v, "pick_folder_w: a cancel");
    check(result == 0 && wide_path[0] == 0, "0 and an empty path");
    case_done(before);

    printf("%d passed, %d failed\n", cases - failed_cases, failed_cases);
    return failures ? 1 : 0;
}
