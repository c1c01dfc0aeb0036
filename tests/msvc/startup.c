/* The few lines of the C runtime's start-up that the hosts built the MSVC
   way need: this machine has no MSVC runtime to link, and msvcrt.dll gives
   them printf and the text functions. */
__declspec(dllimport) void __stdcall ExitProcess(unsigned status);

int main(void);

/* The compiler's mark that floating point is used; the runtime defines it. */
int _fltused;

void mainCRTStartup(void) { ExitProcess((unsigned)main()); }
