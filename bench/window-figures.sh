#!/bin/sh
# The window's figures beside a bare SDL window's with the game's fonts, in a virtual display
# with Mesa's software GL: start to the first presented frame, CPU over 20 s on the mines screen
# with open mines animating (the mid-game save) and on a still screen (a new player's), and
# peak memory. Each figure is the median of RUNS runs (3).
#   bench/window-figures.sh [BUILD_DIR] [GAME]   (from the repository root; GAME: another binary)
set -eu
build=${1:-build}
game=${2:-$build/app/eraforge}
bare=$build/bench/bare_window
runs=${RUNS:-3}
seconds=${SECONDS_MEASURED:-20}
command -v Xvfb >/dev/null || tools/install-deps.sh --tests
[ -x "$game" ] && [ -x "$bare" ] || { echo "build $game and $bare first"; exit 1; }

work=$(mktemp -d)
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ERAFORGE_SAY_FIRST_FRAME=1
sleep 1

# One run: prints "first_ms cpu_percent peak_kib".
measure() { # SAVE|none COMMAND...
    save=$1
    shift
    rm -rf "$work/data" && mkdir -p "$work/data"
    if [ "$save" != none ]; then
        # Played until now: no time away, so no offline popup over the screen.
        python3 - "$save" >"$work/save.json" <<'PY'
import json, sys, time
save = json.load(open(sys.argv[1]))
local = time.time() - (time.altzone if time.localtime().tm_isdst > 0 else time.timezone)
save['lastOnlineTime'] = {'ticks': int((local + 62135596800) * 10**7), 'kind': 'Local'}
json.dump(save, sys.stdout)
PY
        "$game" save import --data-dir "$work/data" <"$work/save.json" >/dev/null 2>&1
    fi
    start=$(date +%s%N)
    "$@" >"$work/out" 2>"$work/err" &
    pid=$!
    # A binary that does not say its first frame (an older one) gets no start figure.
    deadline=$(($(date +%s) + 20))
    until grep -q '^first frame at' "$work/err" || [ "$(date +%s)" -ge "$deadline" ]; do
        kill -0 $pid 2>/dev/null || { echo "$* ended early: $(tail -3 "$work/err")" >&2; exit 1; }
        sleep 0.05
    done
    first=$(sed -n 's/^first frame at //p' "$work/err" | head -1)
    first=${first:-$start}
    sleep 5 # the start's own work done
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    t0=$(ticks)
    sleep "$seconds"
    t1=$(ticks)
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill -TERM $pid
    wait $pid 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    echo "$(((first - start) / 1000000)) $(((t1 - t0) * 100 / hz / seconds)) $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Prints "first_ms cpu peak" medians over the runs.
figures() {
    for i in $(seq "$runs"); do measure "$@"; done >"$work/runs"
    echo "$(cut -d' ' -f1 "$work/runs" | median) $(cut -d' ' -f2 "$work/runs" | median) $(cut -d' ' -f3 "$work/runs" | median)"
}

set -- $(figures none "$bare")
bare_first=$1 bare_cpu=$2 bare_peak=$3
set -- $(figures scripts/screenshots/midgame.json "$game" --data-dir "$work/data")
mines_first=$1 mines_cpu=$2 mines_peak=$3
set -- $(figures none "$game" --data-dir "$work/data")
still_cpu=$2 still_peak=$3

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
peak=$mines_peak
[ "$still_peak" -gt "$peak" ] && peak=$still_peak
echo "window figures, median of $runs runs, Xvfb with Mesa's software GL"
printf '%-34s %10s %10s %8s\n' "" game bare ratio
printf '%-34s %8s ms %7s ms %8s\n' "start to first presented frame" "$mines_first" "$bare_first" "$(ratio "$mines_first" "$bare_first")x"
printf '%-34s %9s %% %9s %%\n' "CPU over ${seconds} s, animating mines" "$mines_cpu" "$bare_cpu"
printf '%-34s %9s %% %9s %%\n' "CPU over ${seconds} s, still screen" "$still_cpu" "$bare_cpu"
printf '%-34s %6s MiB %6s MiB %8s\n' "peak memory" "$((peak / 1024))" "$((bare_peak / 1024))" "$(ratio "$peak" "$bare_peak")x"
