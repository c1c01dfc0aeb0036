/* Two dialogs of one kind open at once, each on a thread of its own, as a
   host with two windows may have them: each call gets the name typed into
   its own dialog, whichever dialog is answered first. A small C program,
   apart from the suite's C++ harness, so that nothing but the two calls and
   the person answering them runs beside the dialogs. Prints a line a round
   and "N passed, M failed". */
#include <windows.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include "dialog_search.h"
#include "dozova.h"

enum { kinds = 3, rounds = 2 };
static const char* const kind_names[kinds] = {"commdlg_save_w", "commdlg_open_w", "commdlg_save"};

typedef struct {
    int kind;
    int result;
    wchar_t wide[300];
    char ansi[300];
} call;

static DWORD WINAPI make_call(void* parameter) {
    call* c = (call*)parameter;
    const unsigned int flags = OFN_EXPLORER;
    if (c->kind == 0)
        c->result = commdlg_save_w(NULL, L"at once", flags, L"All|*.*", 0, L"C:\\dozova-at-once", NULL, 300, c->wide);
    else if (c->kind == 1)
        c->result = commdlg_open_w(NULL, L"at once", flags, L"All|*.*", 0, L"C:\\dozova-at-once", 300, c->wide, 2);
    else
        c->result = commdlg_save(NULL, "at once", flags, "All|*.*", 0, "C:\\dozova-at-once", NULL, 300, c->ansi);
    return 0;
}

int main(void) {
    int kind, round, side, cases = 0, failed = 0;
    CreateDirectoryA("C:\\dozova-at-once", NULL);
    for (side = 0; side < 2; ++side) {
        char path[64];
        HANDLE file;
        sprintf(path, "C:\\dozova-at-once\\side%d", side);
        file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        CloseHandle(file);
    }
    for (kind = 0; kind < kinds; ++kind) {
        for (round = 0; round < rounds; ++round) {
            call calls[2];
            HANDLE threads[2];
            DWORD ids[2];
            HWND dialogs[2];
            int ok = 1, answered;
            memset(calls, 0, sizeof calls);
            /* The second call is made while the first one's dialog is open;
               the second dialog is answered first in odd rounds. */
            for (side = 0; side < 2; ++side) {
                calls[side].kind = kind;
                threads[side] = CreateThread(NULL, 0, make_call, &calls[side], 0, &ids[side]);
                dialogs[side] = wait_for_dialog(ids[side], file_dialog_ready, 20000);
                ok = ok && dialogs[side] != NULL;
            }
            for (side = 0; side < 2 && ok; ++side) {
                int which = round % 2 ? 1 - side : side;
                char typed[16];
                sprintf(typed, "side%d", which);
                SetDlgItemTextA(dialogs[which], cmb13, typed);
                PostMessageA(dialogs[which], WM_COMMAND, IDOK, 0);
                ok = WaitForSingleObject(threads[which], 20000) == WAIT_OBJECT_0;
            }
            printf("  %s, round %d%s\n", kind_names[kind], round + 1, round % 2 ? ", the second answered first" : "");
            answered = ok;
            for (side = 0; side < 2; ++side) {
                wchar_t expected_wide[64];
                char expected[64];
                int same, n;
                sprintf(expected, "C:\\dozova-at-once\\side%d", side);
                for (n = 0; (expected_wide[n] = (wchar_t)expected[n]) != 0; ++n) continue;
                if (!answered) {
                    printf("    FAILED: dialog %d did not open or did not return\n", side);
                    continue;
                }
                same = kind == 2 ? strcmp(calls[side].ansi, expected) == 0
                                 : memcmp(calls[side].wide, expected_wide, (n + 1) * sizeof(wchar_t)) == 0;
                if (calls[side].result != 1 || !same) {
                    ok = 0;
                    printf("    FAILED: call %d gave %d and %s%ls, not 1 and %s\n", side, calls[side].result,
                           calls[side].ansi, calls[side].wide, expected);
                }
            }
            for (side = 0; side < 2; ++side) CloseHandle(threads[side]);
            ++cases;
            if (!ok) {
                ++failed;
                /* A dialog still open would hold the next round. */
                printf("%d passed, %d failed\n", cases - failed, failed);
                return 1;
            }
        }
    }
    printf("%d passed, %d failed\n", cases - failed, failed);
    return failed ? 1 : 0;
}
