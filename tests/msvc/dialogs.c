/* The dialogs of the library as a host built the MSVC way meets them, for
   a machine whose suite has no test harness of its own (ARM64) and for x86
   and x86-64: the real file-open dialog with a multi-selection and a
   cancel, a selection too large for its buffer and its error box, the
   folder picker in both widths; and what the _ex exports' record asks of
   them, through dozova.h alone: a title on each dialog, the picker's and
   the browser's labels, the type the open dialog starts with and the one
   chosen, two purposes that keep two types apart, and the picker's answer
   in a multi-selection's shape. A person on a second thread waits for each
   window, reads it, types into it and presses its buttons. Prints a line a
   case and "N passed, M failed". */
#include <windows.h>
#include <commctrl.h>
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
enum dialog_kind { file_dialog, picker_dialog, browser_dialog, color_dialog };
typedef struct {
    enum dialog_kind kind;
    const char* typed; /* into the file name box; null: cancel */
    const wchar_t* typed_folder; /* into the folder picker; null: cancel */
    int answer_box; /* a box titled caption follows: read it and press OK */
    int opened;
    char box_text[512];
    /* What the dialog showed: its title, its OK button's text, the label of
       its name box (the picker's), the text above its tree (the browser's),
       the file type chosen in its type box (0 for the first). */
    wchar_t title[256];
    wchar_t ok_text[64];
    wchar_t name_label[64];
    wchar_t instruction[256];
    int type_shown;
} visit;

static int picker_ready(HWND dialog) {
    char name[16] = "";
    HWND box = GetDlgItem(dialog, picker_path_box);
    if (box) GetClassNameA(box, name, sizeof name);
    return strcmp(name, "Edit") == 0;
}

static int browser_ready(HWND dialog) {
    HWND tree = GetDlgItem(dialog, browser_tree);
    return tree && SendMessageA(tree, TVM_GETCOUNT, 0, 0) > 0;
}

static int color_ready(HWND dialog) { return GetDlgItem(dialog, COLOR_RED) != NULL; }

static int message_box_ready(HWND dialog) {
    char title[64] = "";
    GetWindowTextA(dialog, title, sizeof title);
    return strcmp(title, caption) == 0 && GetDlgItem(dialog, message_box_text);
}

static DWORD WINAPI person(void* parameter) {
    visit* v = (visit*)parameter;
    static int (*const ready[])(HWND) = {file_dialog_ready, picker_ready, browser_ready, color_ready};
    HWND dialog = wait_for_dialog(0, ready[v->kind], 20000);
    if (!dialog) return 1;
    v->opened = 1;
    GetWindowTextW(dialog, v->title, 256);
    GetDlgItemTextW(dialog, IDOK, v->ok_text, 64);
    GetDlgItemTextW(dialog, stc3, v->name_label, 64);
    GetDlgItemTextW(dialog, browser_instruction, v->instruction, 256);
    v->type_shown = (int)SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
    if (v->typed) {
        SetDlgItemTextA(dialog, cmb13, v->typed);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else if (v->typed_folder) {
        SetDlgItemTextW(dialog, picker_path_box, v->typed_folder);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    } else {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    if (v->answer_box == 1) {
        HWND box = wait_for_dialog(0, message_box_ready, 20000);
        if (!box) return 1;
        GetDlgItemTextA(box, message_box_text, v->box_text, sizeof v->box_text);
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

/* A case begins: the person's record cleared for a dialog of the kind and,
   when given, the options a record of their size alone; the failures so far. */
static int begin_case(visit* v, enum dialog_kind kind, dozova_dialog_options* options) {
    memset(v, 0, sizeof *v);
    v->kind = kind;
    if (options) {
        memset(options, 0, sizeof *options);
        options->size = sizeof *options;
    }
    return failures;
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
    static const char two_types[] = "Text files|*.txt|All files|*.*";
    dozova_dialog_options options;
    COLORREF color = RGB(1, 2, 3);
    int result, before, i;
    visit v;
    HANDLE thread;

    CreateDirectoryA(folder, NULL);
    CreateDirectoryA("C:\\dozova-dialogs\\sub", NULL);
    make_file("C:\\dozova-dialogs\\b.txt");
    make_file("C:\\dozova-dialogs\\A.txt");
    make_file("C:\\dozova-dialogs\\c.txt");

    /* Three names chosen out of order come back ascending, A-Z folded. */
    before = begin_case(&v, file_dialog, NULL);
    v.typed = "\"b.txt\" \"c.txt\" \"A.txt\"";
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, sizeof buffer, buffer, 0);
    after(thread, &v, "commdlg_open: a multi-selection, sorted ascending");
    check(result == 1, "the result is 1");
    check(memcmp(buffer, sorted, sizeof sorted) == 0, "the folder, then A.txt, b.txt and c.txt, and a NUL");
    case_done(before);

    before = begin_case(&v, file_dialog, NULL);
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, sizeof buffer, buffer, 0);
    after(thread, &v, "commdlg_open: a cancel");
    check(result == 0 && buffer[0] == '\0', "0 and an empty buffer");
    case_done(before);

    /* The same three names do not fit in 30 bytes: the dialog's failure, told in a box. */
    before = begin_case(&v, file_dialog, NULL);
    v.typed = "\"b.txt\" \"c.txt\" \"A.txt\"";
    v.answer_box = 1;
    memset(buffer, 'G', sizeof buffer);
    thread = person_beside(&v);
    result = commdlg_open(NULL, caption, multi, "Text files|*.txt", 0, folder, 30, buffer, 0);
    after(thread, &v, "commdlg_open: a selection too large for its buffer");
    check(result == 0 && buffer[0] == '\0', "0 and an empty buffer");
    check(strcmp(v.box_text, "CommDlgExtendedError() returned err code 12291") == 0, "the box names 12291");
    case_done(before);

    before = begin_case(&v, picker_dialog, NULL);
    v.typed_folder = L"sub";
    thread = person_beside(&v);
    result = pick_folder(NULL, caption, folder, path, sizeof path);
    after(thread, &v, "pick_folder: a folder typed in the start folder");
    check(result == 1 && strcmp(path, "C:\\dozova-dialogs\\sub") == 0, "1 and the folder's path");
    case_done(before);

    before = begin_case(&v, picker_dialog, NULL);
    thread = person_beside(&v);
    result = pick_folder_w(NULL, L"dozova dialogs", L"C:\\dozova-dialogs", wide_path, MAX_PATH);
    after(thread, &v, "pick_folder_w: a cancel");
    check(result == 0 && wide_path[0] == 0, "0 and an empty path");
    case_done(before);

    /* A title, a type to start with and one given back, in the A open
       dialog, whose type box has the kept pattern first: type 2 is its
       entry 2. */
    before = begin_case(&v, file_dialog, &options);
    v.typed = "b.txt";
    options.title = L"Choose the workbook to import";
    options.file_type = 2;
    options.purpose = L"import";
    thread = person_beside(&v);
    result = commdlg_open_ex(NULL, caption, OFN_EXPLORER, two_types, 0, folder, sizeof buffer, buffer, 0, &options);
    after(thread, &v, "commdlg_open_ex: a title, the type to start with, the type chosen");
    check(wcscmp(v.title, L"Choose the workbook to import") == 0, "the window's title");
    check(v.type_shown == 2, "the second type chosen in the type box");
    check(result == 1 && strcmp(buffer, "C:\\dozova-dialogs\\b.txt") == 0, "1 and the path");
    check(options.chosen_file_type == 2, "the second type given back");
    case_done(before);

    /* Another purpose keeps a type of its own; each starts where it was. */
    before = begin_case(&v, file_dialog, NULL);
    v.typed = "c.txt";
    options.purpose = L"export";
    options.file_type = 1;
    options.title = NULL;
    thread = person_beside(&v);
    result = commdlg_open_ex(NULL, caption, OFN_EXPLORER, two_types, 0, folder, sizeof buffer, buffer, 0, &options);
    after(thread, &v, "commdlg_open_ex: another purpose, its own type");
    check(result == 1 && options.chosen_file_type == 1, "1 and the first type given back");
    check(wcscmp(v.title, L"Open") == 0, "no title asked: the dialog's own");
    case_done(before);
    for (i = 0; i < 2; ++i) {
        before = begin_case(&v, file_dialog, NULL);
        options.purpose = i == 0 ? L"import" : L"export";
        options.file_type = 0;
        thread = person_beside(&v);
        result = commdlg_open_ex(NULL, caption, OFN_EXPLORER, two_types, 0, folder, sizeof buffer, buffer, 0,
                                 &options);
        after(thread, &v, i == 0 ? "commdlg_open_ex: the import purpose starts on its type"
                                 : "commdlg_open_ex: the export purpose starts on its type");
        check(v.type_shown == (i == 0 ? 2 : 1), "the type chosen last for the purpose");
        check(result == 0, "a cancel");
        case_done(before);
    }

    /* The picker's title, commit button and name label. */
    before = begin_case(&v, picker_dialog, &options);
    v.typed_folder = L"sub";
    options.title = L"Choose the folder to import";
    options.ok_label = L"Import";
    options.file_name_label = L"Folder to import:";
    options.purpose = L"import";
    thread = person_beside(&v);
    result = pick_folder_ex_w(NULL, L"dozova dialogs", L"C:\\dozova-dialogs", wide_path, MAX_PATH, &options);
    after(thread, &v, "pick_folder_ex_w: a title, the commit button's text and the name's label");
    check(wcscmp(v.title, L"Choose the folder to import") == 0, "the window's title");
    check(wcscmp(v.ok_text, L"Import") == 0, "the commit button's text");
    check(wcscmp(v.name_label, L"Folder to import:") == 0, "the name box's label");
    check(result == 1 && wcscmp(wide_path, L"C:\\dozova-dialogs\\sub") == 0, "1 and the folder's path");
    case_done(before);

    /* Several folders may be chosen: one comes back as a multi-selection of
       one, its path and an empty name. */
    before = begin_case(&v, picker_dialog, &options);
    v.typed_folder = L"sub";
    options.several = 1;
    memset(path, 'G', sizeof path);
    thread = person_beside(&v);
    result = pick_folder_ex(NULL, caption, folder, path, sizeof path, &options);
    after(thread, &v, "pick_folder_ex: several allowed, one chosen");
    check(result == 1 && memcmp(path, "C:\\dozova-dialogs\\sub\0", 23) == 0, "1, the path and a NUL after its own");
    case_done(before);

    /* The browser's title, the text above its tree and its commit button;
       the chooser's title. */
    before = begin_case(&v, browser_dialog, &options);
    options.title = L"Choose where to save";
    options.ok_label = L"Save here";
    thread = person_beside(&v);
    result = browse_folder_ex_w(NULL, L"dozova dialogs", wide_path, &options);
    after(thread, &v, "browse_folder_ex_w: a title above the tree and on the window, the commit button's text");
    check(wcscmp(v.title, L"Choose where to save") == 0, "the window's title");
    check(wcscmp(v.instruction, L"Choose where to save") == 0, "the text above the tree");
    check(wcscmp(v.ok_text, L"Save here") == 0, "the commit button's text");
    check(result == 0, "a cancel");
    case_done(before);

    before = begin_case(&v, color_dialog, NULL);
    options.title = L"Choose the ink";
    options.ok_label = NULL;
    thread = person_beside(&v);
    result = choose_color_ex_w(NULL, L"dozova dialogs", 0, &color, &options);
    after(thread, &v, "choose_color_ex_w: a title");
    check(wcscmp(v.title, L"Choose the ink") == 0, "the window's title");
    check(result == 0, "a cancel");
    case_done(before);

    printf("%d passed, %d failed\n", cases - failed_cases, failed_cases);
    return failures ? 1 : 0;
}
