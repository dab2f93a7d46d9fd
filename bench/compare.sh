#!/usr/bin/env bash
# Divet beside plain baselines, on the shipped data pack, in a Release build:
#   start-up      process start to both main windows shown, Turkish loaded,
#                 against a bare Qt window built the same way, against the
#                 same two windows with no data loaded, and against those
#                 windows with no data loaded but the 114 sura names drawn in
#                 the sura list, which is what the data must show (whole
#                 runs); and under a Turkish locale, where Qt's own
#                 translation is loaded as well, against the same under
#                 LC_ALL=C;
#   language      one language application on the real windows, against
#                 `mdb-export divette.mdb divet > /dev/null`;
#   search        a term hitting all 6,236 verses, results listed, shown and
#                 settled (painted, laid out, painted again as a list does),
#                 against the fastest plain fill of the same lines (a
#                 QStringListModel in a QListView of uniform row heights):
#                 searching again with the results window open, against a
#                 list already shown; and the first search, which creates the
#                 results window, against a new window holding such a list;
#   memory        resident set (VmRSS) once started, against the bare window.
# Every figure is a median over repeated runs. Not part of the test suite.
#
#   bench/compare.sh            (build folder: build-bench/ beside the sources)
#   DIVET_BENCH_BUILD_DIR=... DIVET_BENCH_RUNS=21 bench/compare.sh
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
build=${DIVET_BENCH_BUILD_DIR:-$here/build-bench}
runs=${DIVET_BENCH_RUNS:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

quiet() { # runs a step, showing its output only when it fails
    if ! "$@" >"$work/step.log" 2>&1; then
        cat "$work/step.log" >&2
        echo "failed: $*" >&2
        exit 1
    fi
}

echo "Building (Release) in $build ..."
[ -d "$here/node_modules/quran-json" ] || (cd "$here" && quiet npm ci --no-audit --no-fund --loglevel=error)
quiet cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
quiet cmake --build "$build" -j"$(nproc)" --target datapack startup_probe bare_window \
    bench_languageswitch bench_languageload searchbench

# The probes' program folder: the shipped pack and a setting that says Turkish
# (a 16-bit little-endian length, then the word).
folder=$build/bench/programfolder
cp -f "$build/divette.mdb" "$build/sureler.dat" "$folder/"
printf '\005\000Divet' >"$folder/divet.dat"
# The windows alone: a setting that names no language, so nothing is loaded.
mkdir -p "$folder/windowsonly"
printf '\000\000' >"$folder/windowsonly/divet.dat"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# One whole run of a probe: wall time from fork/exec to exit into $1.times,
# its VmRSS into $1.rss.
time_run() {
    local name=$1 start end
    shift
    start=${EPOCHREALTIME/./}
    "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; echo "$* failed" >&2; exit 1; }
    end=${EPOCHREALTIME/./}
    echo $(((end - start) / 1000)).$(((end - start) % 1000 / 100)) >>"$work/$name.times"
    awk '/^VmRSS:/ { print $2 }' "$work/out" >>"$work/$name.rss"
}

# A command under a Turkish locale, in which Qt loads its translation
# qtbase_tr.qm; under LC_ALL=C it finds none to load.
in_turkish() { LC_ALL='' LANG=tr_TR.UTF-8 "$@"; }

echo "Start-up and memory: $runs runs each ..."
"$folder/startup_probe" >/dev/null 2>&1 && "$folder/bare_window" >/dev/null 2>&1 # warm the caches
for _ in $(seq "$runs"); do
    time_run divet "$folder/startup_probe"
    time_run bare "$folder/bare_window"
    time_run windows "$folder/startup_probe" --windows-only
    time_run names "$folder/startup_probe" --names-drawn
    time_run turkish in_turkish "$folder/startup_probe"
done
startup=$(median <"$work/divet.times")
startup_turkish=$(median <"$work/turkish.times")
startup_bare=$(median <"$work/bare.times")
startup_windows=$(median <"$work/windows.times")
startup_names=$(median <"$work/names.times")
rss=$(median <"$work/divet.rss")
rss_bare=$(median <"$work/bare.rss")
rss_windows=$(median <"$work/windows.rss")

# The benchmarks print "<what>: median <n> ms".
figure() { grep -F "$2:" "$1" | sed -E 's/.*: +median ([0-9.]+) ms.*/\1/'; }

echo "Language application ..."
quiet "$folder/bench_languageswitch" 15
cp "$work/step.log" "$work/switch.log"
quiet "$build/bench/bench_languageload" "$build/divette.mdb" 9
cp "$work/step.log" "$work/load.log"
echo "Search ..."
quiet "$build/bench/searchbench"
cp "$work/step.log" "$work/search.log"

switch=$(figure "$work/switch.log" "language application (sura list refilled)")
export_ms=$(figure "$work/switch.log" "mdb-export divette.mdb divet > /dev/null")
loads=$(figure "$work/load.log" "language application (erase, LoadVerses, LoadSuras)")
search=$(figure "$work/search.log" "search, list filled, window shown")
plain=$(figure "$work/search.log" "plain QListView over a QStringListModel, same 6236 lines")
first=$(figure "$work/search.log" "first search, results window created")
plain_window=$(figure "$work/search.log" "plain list window created, filled and shown")
scan=$(figure "$work/search.log" "of which the scan alone")
# ... and "<what>: median <n> ms, <p> fresh pages".
pages() { grep -F "$2:" "$1" | sed -E 's/.*, ([0-9]+) fresh pages.*/\1/'; }
search_pages=$(pages "$work/search.log" "search, list filled, window shown")
plain_pages=$(pages "$work/search.log" "plain QListView over a QStringListModel, same 6236 lines")
first_pages=$(pages "$work/search.log" "first search, results window created")
plain_window_pages=$(pages "$work/search.log" "plain list window created, filled and shown")

echo
echo "Divet against its baselines ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), Release, offscreen)"
row() { printf '%-34s %12s  %-40s %12s  %6s\n' "$@"; }
row "measure" "Divet" "baseline" "" "ratio"
row "start-up to both windows shown" "$startup ms" "bare Qt window shown" "$startup_bare ms" "$(ratio "$startup" "$startup_bare")"
row "" "" "the same windows, no data loaded" "$startup_windows ms" "$(ratio "$startup" "$startup_windows")"
row "" "" "the same, no data, the 114 names drawn" "$startup_names ms" "$(ratio "$startup" "$startup_names")"
row "the same, Turkish locale" "$startup_turkish ms" "the same, LC_ALL=C" "$startup ms" "$(ratio "$startup_turkish" "$startup")"
row "  (Qt's translation loaded)" "" "" "" ""
row "language application" "$switch ms" "mdb-export divette.mdb divet" "$export_ms ms" "$(ratio "$switch" "$export_ms")"
row "search hitting all 6,236 verses," "$search ms" "plain list view shown, 6,236 lines" "$plain ms" "$(ratio "$search" "$plain")"
row "  results window open" "" "" "" ""
row "the same, first search:" "$first ms" "plain list window created and shown" "$plain_window ms" "$(ratio "$first" "$plain_window")"
row "  results window created" "" "" "" ""
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }
row "resident memory after start-up" "$(mb "$rss")" "bare Qt window" "$(mb "$rss_bare")" "$(ratio "$rss" "$rss_bare")"
row "" "" "the same windows, no data loaded" "$(mb "$rss_windows")" "$(ratio "$rss" "$rss_windows")"
echo
echo "resident memory over the bare window: $(awk -v a="$rss" -v b="$rss_bare" 'BEGIN { printf "%.1f MB", (a - b) / 1024 }')"
echo
echo "of which: erase and the two loads ${loads} ms; the search's scan ${scan} ms"
echo "fresh pages: search again $search_pages, plain list $plain_pages;" \
    "first search $first_pages, plain list window $plain_window_pages"
echo "(medians; start-up and memory over $runs whole runs each)"
