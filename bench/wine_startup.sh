#!/usr/bin/env bash
# Start-up of the Windows program under Wine, against a bare Qt window built
# the same way: runs of startup_probe.exe (both main windows shown and
# painted, Turkish loaded from the shipped data pack; and with --windows-only,
# the same windows with no data) and bare_window.exe, interleaved, on the
# Windows platform on an X server (run it under xvfb-run, or on a desktop).
# Prints the medians, their spread and the ratio. Not part of the test suite.
#
#   xvfb-run -a bench/wine_startup.sh build-windows [runs [FOLDER]]
#
# With a FOLDER, such as the program folder of an unpacked zip, the probes
# run with that folder's Qt and MinGW libraries, plugins and translations
# beside them, as the shipped program does, instead of with the build's Qt
# on Wine's path: to set the libraries as shipped (stripped, say) against
# others.
#
# The start-up is timed from just before `wine` starts until the probe has
# painted its first frame (the probe prints the clock then), not until the
# process has ended: on an X server with no window manager, such as Xvfb,
# Wine waits 2 s for each window it hides for a window manager to say the
# window is withdrawn ("wait_for_withdrawn_state ... timed out" under
# WINEDEBUG=fixme+event), so a whole run of the bare window takes 2 s more
# than its start-up and one of Divet's two windows 4 s more. The whole runs
# are printed as well. What the start-up spends is in README.md
# (Performance, under Wine).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: wine_startup.sh BUILD_DIR [RUNS [FOLDER]]}" && pwd)
runs=${2:-21}
libraries=${3:+$(cd "$3" && pwd)}
folder=$build/bench/programfolder
qt_cmake=$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt")
[ -n "$qt_cmake" ] && [ -f "$build/divet.exe" ] || { echo "no Windows build in $build" >&2; exit 1; }
qt_bin=$(cd "$qt_cmake/../../../bin" && pwd)

cmake --build "$build" --target datapack startup_probe bare_window >/dev/null
cp -f "$build/divette.mdb" "$build/sureler.dat" "$folder/"
printf '\005\000Divet' >"$folder/divet.dat"
mkdir -p "$folder/windowsonly" # a setting that names no language: no data loaded
printf '\000\000' >"$folder/windowsonly/divet.dat"

export WINEPREFIX=$build/wineprefix WINEPATH=$qt_bin WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "$libraries" ]; then
    # A folder of the probes with the given libraries beside them, where
    # Windows looks first, and nothing on Wine's path.
    beside=$build/bench/programfolder-libraries
    rm -rf "$beside"
    mkdir -p "$beside"
    cp -r "$folder"/. "$beside/"
    cp "$libraries"/*.dll "$beside/"
    for sub in platforms styles imageformats translations; do
        [ ! -d "$libraries/$sub" ] || cp -r "$libraries/$sub" "$beside/"
    done
    folder=$beside
    unset WINEPATH
fi
unset QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One server for all runs, as a desktop session has; one still running from
# a run just before serves as well (a second one refuses, status 2).
wineserver --persistent=60 || [ $? -eq 2 ]

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# One run: from just before `wine` starts until the probe reports its first
# frame painted into $1.shown, until it has ended into $1.whole (ms), its
# working set into $1.rss (kB).
time_run() {
    local name=$1 start end
    shift
    start=${EPOCHREALTIME/./}
    wine "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; echo "$* failed" >&2; exit 1; }
    end=${EPOCHREALTIME/./}
    tr -d '\r' <"$work/out" >"$work/report"
    awk -v start="$start" '/^Shown:/ { printf "%d\n", ($2 - start) / 1000 }' "$work/report" >>"$work/$name.shown"
    echo $(((end - start) / 1000)) >>"$work/$name.whole"
    awk '/^VmRSS:/ { print $2 }' "$work/report" >>"$work/$name.rss"
}
# median, lowest and highest of a file of numbers
spread() { echo "$(median <"$1") ($(sort -n "$1" | head -1) to $(sort -n "$1" | tail -1))"; }

wine "$folder/bare_window.exe" >/dev/null 2>&1 # warm the caches
for _ in $(seq "$runs"); do
    time_run divet "$folder/startup_probe.exe"
    time_run bare "$folder/bare_window.exe"
    time_run windows "$folder/startup_probe.exe" --windows-only
done
divet=$(median <"$work/divet.shown")
bare=$(median <"$work/bare.shown")
echo "Under Wine ($(wine --version), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg),"
echo "$runs runs each; medians, lowest to highest in brackets):"
echo "  start-up to both windows shown and painted:    $(spread "$work/divet.shown") ms"
echo "  the same two windows, no data loaded:          $(spread "$work/windows.shown") ms"
echo "  a bare Qt window shown and painted:            $(spread "$work/bare.shown") ms"
awk -v a="$divet" -v b="$bare" 'BEGIN { printf "  ratio: %.2f\n", a / b }'
echo "  working set: $(spread "$work/divet.rss") kB; no data: $(spread "$work/windows.rss") kB;"
echo "    the bare window: $(spread "$work/bare.rss") kB"
echo "  whole runs, until the process has ended: $(median <"$work/divet.whole") ms against $(median <"$work/bare.whole") ms"
