#!/usr/bin/env bash
# How many files the game writes in ten minutes of play: the mid-game save, an offer claimed so
# its clocks run, taps on the first mine now and then, and ten minutes of game time, headless,
# counted by strace (renames and flushes). Usage: bench/save_writes.sh [BINARY] [MINUTES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$here/build/app/eraforge}
minutes=${2:-10}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 - "$here/scripts/screenshots/midgame.json" > "$folder/save.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save.pop("lastOnlineTime", None)
print(json.dumps(save))
PY
"$binary" save import --data-dir "$folder/data" < "$folder/save.json" > /dev/null
{
  echo "set-clock 2024-03-01T10:00"
  echo "seed 7"
  echo "wait 6"
  echo "tap offers/0"; echo "wait 1"; echo "tap watchAdButton"; echo "wait 6"
  echo "tap Advert/Close"; echo "wait 1"; echo "tap claimButton"; echo "wait 1"
  for ((i = 0; i < minutes * 6; ++i)); do
    echo "tap mineContainer/0/Click"; echo "wait 10"
  done
  echo "quit"
} > "$folder/play.txt"
start=$(date +%s.%N)
strace -f -c -e trace=rename,renameat,renameat2,fsync,fdatasync -o "$folder/counts" \
  "$binary" --data-dir "$folder/data" --headless --script "$folder/play.txt" > /dev/null 2>&1
end=$(date +%s.%N)
awk '/rename|fsync|fdatasync/ {print $4, $NF}' "$folder/counts" | sort -k2
echo "wall seconds: $(echo "$end - $start" | bc)"
