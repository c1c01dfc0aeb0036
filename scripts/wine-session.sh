# Shared by the scripts that run Windows programs under Wine; source it.

# Starts Xvfb on a display number that no X server uses; sets DISPLAY and
# xvfb_pid. Arguments: the log file (default /dev/null) and the screen size.
start_virtual_display() {
    display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 "${2:-1024x768x24}" -nolisten tcp >"${1:-/dev/null}" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
}

# Makes a fresh Wine prefix in the given folder and exports WINEPREFIX; a
# program that crashes in it ends instead of waiting in the debugger. Its
# windows are unmanaged: with no window manager on the display, Wine would wait
# 2 s for each closed dialog to be withdrawn. The prefix's wineserver and Wine's
# own background programs are left running, with their output going nowhere,
# until "wineserver -k": started by a later program instead, they would
# inherit its output pipe, and a caller reading that pipe would wait for them
# to linger out (about 2.5 s a program).
make_wine_prefix() {
    export WINEPREFIX="$1"
    wineboot -i >/dev/null 2>&1
    aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    wine reg add "$aedebug" /v Auto /d 1 /f >/dev/null 2>&1
    wine reg add "$aedebug" /v Debugger /d false /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    wineserver -p >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}
