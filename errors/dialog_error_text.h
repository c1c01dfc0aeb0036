#pragma once

constexpr int dialog_error_text_size = 512;

// "CommDlgExtendedError() returned err code <code>", code as signed decimal.
void format_dialog_error_text(char (&text)[dialog_error_text_size], int code);
