#!/usr/bin/env bash
# What a player's machine pays for a window, without a GPU: a scripted game under
# Xvfb at the two window sizes, then a headless minute. For each: start to window
# open and to the first complete frame (from the game's log), CPU (user + system) per
# 20 s of play (fire twice a second) and per the 20 s that follow (game over, result),
# and peak resident memory (VmHWM). Medians of RUNS runs. Not part of ./check.
# usage: bench/windowed.sh [PATH-TO-QUILBERY] [RUNS]      (default build/quilbery, 3)
set -eu
GAME=$(realpath "${1:-build/quilbery}"); RUNS=${2:-3}
command -v Xvfb >/dev/null || { echo "windowed.sh: needs Xvfb (apt-get install xvfb)"; exit 1; }
OUT=$(mktemp -d /tmp/quilbery-bench.XXXXXX)
trap 'kill $XVFB 2>/dev/null; rm -rf "$OUT"' EXIT
# a display of our own
D=120; while [ -e /tmp/.X11-unix/X$D ] || [ -e /tmp/.X$D-lock ]; do D=$((D + 1)); done
Xvfb :$D -screen 0 1334x750x24 -nolisten tcp >/dev/null 2>&1 & XVFB=$!
sleep 1
# Return (a fire key) twice a second from 2 s to 22 s, as the side-by-side measurement presses it
for i in $(seq 0 39); do awk "BEGIN{printf \"%.1f key return\n\", 2 + $i * 0.5}"; done > "$OUT/fire.txt"
cpu() { awk '{print $14 + $15}' /proc/$1/stat; }
hwm() { awk '/VmHWM/{print $2}' /proc/$1/status; }
tick=$(getconf CLK_TCK)
for r in $(seq 1 "$RUNS"); do
  for size in 648x488 1334x750; do
    home=$OUT/home; rm -rf "$home"; mkdir -p "$home"
    HOME=$home DISPLAY=:$D "$GAME" --scene GameScene --window $size --script "$OUT/fire.txt" \
      --data-dir "$home" 2> "$OUT/log.txt" &
    pid=$!
    sleep 2; c0=$(cpu $pid); sleep 20; c1=$(cpu $pid); sleep 20; c2=$(cpu $pid); h=$(hwm $pid)
    kill -TERM $pid; wait $pid 2>/dev/null || true
    open=$(sed -n 's/.*window open after \([0-9]*\) ms.*/\1/p' "$OUT/log.txt")
    first=$(sed -n 's/.*first frame drawn after \([0-9]*\) ms.*/\1/p' "$OUT/log.txt")
    [ $r = 1 ] && echo "$size: $(grep -o 'drawing [^)]*)' "$OUT/log.txt")"
    echo "$size open_ms=${open:-0} first_ms=${first:-0} play_s=$(awk "BEGIN{print ($c1-$c0)/$tick}")" \
         "after_s=$(awk "BEGIN{print ($c2-$c1)/$tick}") hwm_kB=$h" >> "$OUT/runs.txt"
  done
  /usr/bin/time -f "%U %S %M" -o "$OUT/time.txt" "$GAME" --headless --seconds 60 --data-dir "$OUT" 2>/dev/null
  read -r u s m < "$OUT/time.txt"
  echo "headless-60s open_ms=0 first_ms=0 play_s=$(awk "BEGIN{print $u+$s}") after_s=0 hwm_kB=$m" >> "$OUT/runs.txt"
done
python3 - "$OUT/runs.txt" <<'PY'
import sys, statistics as st
rows = {}
for line in open(sys.argv[1]):
    w = line.split(); rows.setdefault(w[0], []).append(dict(x.split("=", 1) for x in w[1:]))
print(f"{'run':13} {'n':>2} {'window open':>12} {'first frame':>12} {'CPU/20 s play':>14} {'CPU/20 s after':>15} {'peak RSS':>9}")
for g, rs in rows.items():
    m = lambda k: st.median(float(r[k]) for r in rs)
    if g.startswith("headless"):
        print(f"{g:13} {len(rs):>2} {'':>12} {'':>12} {m('play_s'):>9.2f}s/60s {'':>15} {m('hwm_kB')/1024:>7.1f}MB")
    else:
        print(f"{g:13} {len(rs):>2} {m('open_ms'):>10.0f}ms {m('first_ms'):>10.0f}ms {m('play_s'):>13.2f}s "
              f"{m('after_s'):>14.2f}s {m('hwm_kB')/1024:>7.1f}MB")
PY
