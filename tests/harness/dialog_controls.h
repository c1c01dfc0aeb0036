/* The controls a person finds in the system's dialogs by id, for the test
   harness and the C programs built the MSVC way alike: the file dialogs'
   by <dlgs.h>'s names (cmb1, cmb13, edt1, lst2 ...), as Wine's own dialog
   tests do, the colour chooser's by <colordlg.h>'s (COLOR_RED ...), and
   here what neither header names. */
#ifndef DIALOG_CONTROLS_H
#define DIALOG_CONTROLS_H
#include <windows.h>
#include <colordlg.h>
#include <dlgs.h>

enum {
    /* The folder picker's (the common item dialog's) path box, an Edit. */
    picker_path_box = 1152,
    /* The folder browser's tree and the instruction above it (Wine's
       IDD_TREEVIEW and IDD_TITLE). */
    browser_tree = 14145,
    browser_instruction = 14146,
    /* A message box's text; its icon is stc1, as Wine's MSGBOX_IDICON. */
    message_box_text = 0xFFFF
};
#endif
