# Shared by the scripts that run Windows programs under Wine; source it.

# Starts Xvfb on a display number that the server picks itself and reports
# once it accepts connections (-displayfd), so two starts at once cannot take
# the same number; sets DISPLAY and xvfb_pid. Arguments: the log file (default
# /dev/null) and the screen size. Fails, saying so, when no server came up
# within 30 s.
start_virtual_display() {
    display_file=$(mktemp /tmp/dozova-display.XXXXXX)
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768x24}" -nolisten tcp 3>"$display_file" >"${1:-/dev/null}" 2>&1 &
    xvfb_pid=$!
    waited=0
    while [ ! -s "$display_file" ]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$waited" -ge 300 ]; then
            echo "could not start Xvfb (see ${1:-its output})" >&2
            kill "$xvfb_pid" 2>/dev/null
            rm -f "$display_file"
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(tr -d '\n' <"$display_file")"
    rm -f "$display_file"
}

# How long wineboot may take to make a prefix, apart from any test's limit.
prefix_limit=240

# The registry settings of every prefix the tests run in, as a .reg file on
# standard output. A program that faults ends at once with the fault's code,
# instead of waiting for a debugger that Wine would start (winedbg --auto),
# and windows are unmanaged: with no window manager on the display, Wine
# would wait 2 s for each closed dialog to be withdrawn.
prefix_settings() {
    cat <<'END'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Auto"="1"
"Debugger"="false"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
END
}

# Makes a fresh Wine prefix in the given folder with wineboot, with
# prefix_settings. A 64-bit prefix has a registry view for its 32-bit
# programs and one for its 64-bit programs, and "wine reg" is the 32-bit
# reg.exe, which writes the first alone: the settings go into both
# (docs/wine-notes.md). Its server is stopped, its registry written out.
# WINEARCH chooses the kind.
make_prefix_template() {
    (
        export WINEPREFIX="$1"
        settings=$(mktemp /tmp/dozova-prefix.XXXXXX) && prefix_settings >"$settings" || exit 1
        timeout -k 10 "$prefix_limit" sh -c '
            wineboot -i
            wine reg import "Z:$0" /reg:32 && wine reg import "Z:$0" /reg:64
            status=$?
            wineserver -w
            exit "$status"' "$settings" >/dev/null 2>&1 </dev/null
        status=$?
        rm -f "$settings"
        if [ "$status" -ne 0 ]; then
            WINEPREFIX="$1" wineserver -k 2>/dev/null
            echo "making the Wine prefix $1 failed (status $status; limit $prefix_limit s)" >&2
            exit 1
        fi
    )
}

# A copy of a stopped prefix, made in about a second: its programs and
# libraries, which Wine never writes, are hard links to the template's, the
# rest (registry, settings, the user's files) copies of their own.
clone_wine_prefix() {
    cp -al "$1" "$2" || return 1
    find "$2" -type f ! \( -name '*.dll' -o -name '*.exe' -o -name '*.drv' -o -name '*.sys' -o -name '*.ocx' \
        -o -name '*.cpl' -o -name '*.acm' -o -name '*.vxd' -o -name '*.tlb' -o -name '*.nls' -o -name '*.ds' \) \
        -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f" || exit 1; done' sh {} +
}

# The folder of the running server of the prefix WINEPREFIX names, keyed as
# Wine keys it: by the prefix's device and inode.
wine_server_name() {
    printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")"
}

# True while the server of WINEPREFIX runs: a wineserver works in its
# prefix's server folder, or, while it writes the registry out, in the prefix
# itself. Asked a few times over a second, so that a server between the two
# folders is not taken for none.
wine_server_alive() {
    [ -d "$WINEPREFIX" ] || return 1
    name=$(wine_server_name)
    prefix_path=$(cd "$WINEPREFIX" && pwd -P)
    for try in 1 2 3 4 5; do
        for pid in $(pgrep wineserver); do
            folder=$(readlink "/proc/$pid/cwd" 2>/dev/null) || continue
            case "$folder" in
            */"$name" | "$prefix_path") return 0 ;;
            esac
        done
        sleep 0.2
    done
    return 1
}

# Makes a fresh prefix in the given folder and exports WINEPREFIX: a clone of
# DOZOVA_PREFIX_TEMPLATE when that names one (it must be of the same kind),
# else one made with wineboot. Then its server and Wine's own background
# programs are started, with their output going nowhere, and left running
# until "wineserver -k": started by a later program instead, they would
# inherit its output pipe, and a caller reading that pipe would wait for them
# to linger out (about 2.5 s a program). DOZOVA_DESKTOP_HOLDER, when set, is a
# program with a hidden window started with them: Wine ends its desktop
# process about 1 s after the last window goes, and starts it again for the
# next, which under load costs tests many seconds and moves heap counts.
make_wine_prefix() {
    if [ -n "${DOZOVA_PREFIX_TEMPLATE:-}" ] && [ -d "$DOZOVA_PREFIX_TEMPLATE" ]; then
        clone_wine_prefix "$DOZOVA_PREFIX_TEMPLATE" "$1" || { echo "could not copy $DOZOVA_PREFIX_TEMPLATE to $1" >&2; return 1; }
    else
        make_prefix_template "$1" || return 1
    fi
    export WINEPREFIX="$1"
    # What the server says, beside the prefix: read when it is found lost.
    wineserver -p >/dev/null 2>"$1.server-log"
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    if [ -n "${DOZOVA_DESKTOP_HOLDER:-}" ]; then
        wine "$DOZOVA_DESKTOP_HOLDER" >/dev/null 2>&1 </dev/null &
    fi
    wine_server_alive || { echo "the Wine server of $1 did not start" >&2; return 1; }
}

# The path of a shipped file under test: the given one from the build's
# dist folder, or the file of that name in DOZOVA_TESTED_DIST when that names
# a folder of other builds of the same files (scripts/test's MSVC-style pass).
tested_file() {
    if [ -n "${DOZOVA_TESTED_DIST:-}" ]; then
        echo "$DOZOVA_TESTED_DIST/$(basename "$1")"
    else
        echo "$1"
    fi
}

# Says, in plain words, that Wine failed on its own in the given test, not the
# test's checks, and notes it in DOZOVA_ENVIRONMENT_FAILURES (a file, when
# scripts/test runs the suite) for the run's summary.
note_environment_failure() {
    echo "an environment failure, not the test's: $1: $2" >&2
    if [ -n "${DOZOVA_ENVIRONMENT_FAILURES:-}" ]; then
        echo "$1: $2" >>"$DOZOVA_ENVIRONMENT_FAILURES"
    fi
}

# Ends the calling script, naming it and the prefix, when the server of
# WINEPREFIX is not running: its programs would wait for one until their
# limit, or start a second beside the first one's orphaned services.
require_wine_server() {
    wine_server_alive && return 0
    note_environment_failure "$1" "the Wine server of ${WINEPREFIX:-(no prefix)} is not running"
    if [ -s "${WINEPREFIX:-}.server-log" ]; then
        echo "what it said:" >&2
        tail -n 20 "$WINEPREFIX.server-log" >&2
    fi
    exit 1
}

# True when a process's personality (the hexadecimal text of
# /proc/PID/personality) has address randomisation off (ADDR_NO_RANDOMIZE).
unrandomised() {
    [ $((0x$1 & 0x0040000)) -ne 0 ]
}

# Checks that every process of the given prefix (its server, Wine's
# background programs, what the tests left running) runs without address
# randomisation, as scripts/test starts them; says how many it found.
require_unrandomised_wine() {
    found=0
    randomised=""
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$1" || continue
        personality=$(cat "/proc/$pid/personality" 2>/dev/null) || continue
        found=$((found + 1))
        unrandomised "$personality" || randomised="$randomised $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline"))"
    done
    if [ "$found" -eq 0 ]; then
        echo "no Wine process of $1 was found to check" >&2
        return 1
    fi
    if [ -n "$randomised" ]; then
        echo "Wine processes of $1 with address randomisation on:$randomised" >&2
        return 1
    fi
    echo "Wine processes of $1: $found, each without address randomisation"
}
