/* Holds Wine's desktop for the life of a prefix: Wine ends its desktop
   process about a second after the last window goes and starts it again
   for the next one. A window that is never shown keeps it; the program
   waits for messages until the prefix's server ends it. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    HWND window;
    MSG message;
    (void)previous;
    (void)command_line;
    (void)show;
    window = CreateWindowExA(0, "STATIC", "dozova desktop holder", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL,
                             instance, NULL);
    if (window == NULL) return 1;
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
