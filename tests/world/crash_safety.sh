#!/usr/bin/env bash
# The headless runner advancing days (each run goes on from the world the last one saved) is
# killed at a random moment, again and again. After every kill a fresh start must find every save
# file present whole, every backup mark naming a backup that is there, and no remains of an
# interrupted write beside a save that loads.
#
#   crash_safety.sh VANTO DATA_DIR KILLS [SLOWER [SEED]]
#
# SLOWER stretches the moments of the kills for a build that runs slower (the sanitizers'); SEED
# repeats a run (each run prints its own).
set -uo pipefail
vanto=$1
data=$2
kills=$3
slower=${4:-1}
seed=${5:-$(date +%s)}
RANDOM=$seed
echo "crash safety: $kills kills, seed $seed, data folder $data"

rm -rf "$data"
mkdir -p "$data"
scripts="$data.scripts"
mkdir -p "$scripts"
printf 'load\ndays 36000\n' >"$scripts/run.vscript"
printf 'check-saves\n' >"$scripts/check.vscript"

for ((k = 1; k <= kills; ++k)); do
  # from the start (while it starts and loads) to two seconds (well into its days)
  ms=$(((RANDOM % 2000) * slower))
  delay=$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))
  "$vanto" --headless --seed "$k" --data-dir "$data" --script "$scripts/run.vscript" \
    >"$scripts/run.out" 2>"$scripts/run.err" &
  pid=$!
  sleep "$delay"
  if ! kill -KILL "$pid" 2>/dev/null; then
    echo "kill $k: the runner had already ended:"
    cat "$scripts/run.out" "$scripts/run.err"
    exit 1
  fi
  wait "$pid" 2>/dev/null
  if ! out=$("$vanto" --headless --data-dir "$data" --script "$scripts/check.vscript" 2>&1); then
    echo "kill $k after ${delay}s: the files it left are not sound:"
    echo "$out"
    echo "--- the killed run's output:"
    tail -5 "$scripts/run.out"
    exit 1
  fi
  echo "kill $k after ${delay}s: $(echo "$out" | grep -o 'VantoSave.sav: .*')"
done

# The kills must have landed while days went by: the world moved on, and backups were taken.
if ! grep -q '"BFCunD1Yue"' "$data/prefs.json"; then
  echo "no backup was ever taken: the runs never got far enough"
  exit 1
fi
echo "crash safety: every kill left sound files"
