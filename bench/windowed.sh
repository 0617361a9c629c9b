#!/usr/bin/env bash
# What a player's machine pays for each screen, in a window under Xvfb without a GPU,
# with a sound device (SDL's disk driver, written to /dev/null), beside kobodeluxe at
# the same window size. Not part of ./check.
#
# Each screen is one run of the game on fresh records: it is brought to the screen,
# then left there for MINUTE seconds (default 60) and ended with SIGTERM, as a window
# manager closes it. Measured: CPU (user + system) over the 20 s from 1 s after the
# screen appeared, peak resident memory (VmHWM) at the end, and from the game's last
# log line the frames of its last minute: those more than 25 ms after the one before
# (shown per minute) and the 99th percentile of the intervals.
#   title        the title, a key nobody answers every 10 s so that no demo starts
#   demo         the title left alone: the demo game, from 1 s after it began
#   play-MODE    the game's own player (no timing error) in Nomal, Hard and Special
#   book         the picture book
#   result-fw    one game of the player without a timing error (15,000-30,000 points),
#                then its result with the densest fireworks
#   result       one game of a clumsy player (a 400 ms error, under 5000 points: no fireworks)
#   kobodeluxe   its title and its demo, at the same size (-width, -height), sound to disk
# The sizes run side by side, each on a display of its own (SIZES to choose; SCREENS to
# choose screens), screens one after another: about 15 minutes a round. Medians of RUNS.
# usage: bench/windowed.sh [PATH-TO-QUILBERY] [RUNS]
#        SIZES="648x488 1334x750" SCREENS="title book" MINUTE=30 bench/windowed.sh
set -eu
GAME=$(realpath "${1:-build/quilbery}"); RUNS=${2:-1}
SIZES=${SIZES:-648x488 1334x750 1920x1080 2560x1440}
SCREENS=${SCREENS:-title demo play-Nomal play-Hard play-Special book result-fw result kobo-title kobo-demo}
MINUTE=${MINUTE:-60}
KOBO=/usr/games/kobodl
command -v Xvfb >/dev/null || { echo "windowed.sh: needs Xvfb (apt-get install xvfb)"; exit 1; }
[ -x $KOBO ] || echo "windowed.sh: no $KOBO (apt-get install kobodeluxe): its rows stay empty" >&2
OUT=$(mktemp -d /tmp/quilbery-bench.XXXXXX)
XVFBS=()
cleanup() { for p in "${XVFBS[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$OUT"; }
trap cleanup EXIT
tick=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' /proc/$1/stat 2>/dev/null || echo 0; }
hwm() { awk '/VmHWM/{print $2}' /proc/$1/status 2>/dev/null || echo 0; }
# waits until the trace holds a line matching $2, up to $3 seconds; false if it never came
wait_for() {
  local i
  for i in $(seq 1 $(($3 * 10))); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# one screen at one size: appends "screen size cpu_s hwm_kB frames over p99_ms seconds" to runs.txt
measure() {
  local screen=$1 size=$2 disp=$3
  local dir=$OUT/$screen-$size
  rm -rf "$dir"; mkdir -p "$dir/home"
  local w=${size%x*} h=${size#*x}
  export DISPLAY=:$disp HOME=$dir/home SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
  local args="--window $size --data-dir $dir/home --trace $dir/t.jsonl" ready='"scene"' limit=30 pid
  case $screen in
    title) seq 10 10 600 | sed 's/$/ key f1/' > "$dir/keys.txt"
           args="$args --scene TitleScene --script $dir/keys.txt" ;;
    demo) args="$args --scene TitleScene"; ready='"what":"start"'; limit=40 ;;
    play-*) args="$args --scene GameScene --mode ${screen#play-} --autoplay --autoplay-error 0"; ready='"game_start"' ;;
    book) args="$args --scene Picturebook" ;;
    result-fw) args="$args --scene GameScene --mode Nomal --autoplay-games 1 --autoplay-error 0"; ready='"event":"result"'
               limit=900 ;;
    result) args="$args --scene GameScene --mode Hard --autoplay-games 1 --autoplay-error 400 --seed 5"
            ready='"event":"result"'; limit=300 ;;
    kobo-*) [ -x $KOBO ] || return 0
            rm -f /var/games/kobo-deluxe/scores/A.0 2>/dev/null || true
            (cd "$HOME" && exec $KOBO -width $w -height $h -nofullscreen > "$dir/log.txt" 2>&1) & pid=$!
            sleep $([ $screen = kobo-demo ] && echo 25 || echo 2) ;;
  esac
  if [[ $screen != kobo-* ]]; then
    "$GAME" $args 2> "$dir/log.txt" & pid=$!
    sleep 1
    wait_for "$dir/t.jsonl" "$ready" $limit || { echo "$screen at $size: the screen never came" >&2; kill -TERM $pid 2>/dev/null; wait $pid 2>/dev/null || true; return 0; }
  fi
  local t0; t0=$(date +%s.%N)
  sleep 1; local c0; c0=$(cpu $pid); sleep 20; local c1; c1=$(cpu $pid)
  sleep "$(awk -v m="$MINUTE" -v t0="$t0" -v now="$(date +%s.%N)" 'BEGIN{r = m - (now - t0); print (r > 0 ? r : 0)}')"
  local peak; peak=$(hwm $pid)
  kill -TERM $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  local frames=- over=- p99=- secs=$((MINUTE < 60 ? MINUTE : 60))
  if [[ $screen != kobo-* ]]; then
    read -r frames over p99 < <(sed -n 's/.*the last minute \([0-9]*\) (\([0-9]*\) over 25 ms, p99 \([0-9.]*\) ms).*/\1 \2 \3/p' "$dir/log.txt" | tail -1) || true
    if [[ $screen == result* ]]; then
      local score; score=$(grep -o '"what":"game_over"[^}]*"score":[0-9]*' "$dir/t.jsonl" | grep -o '[0-9]*$' | tail -1)
      echo "$screen at $size: the game scored ${score:-?}" >&2
    fi
  fi
  echo "$screen $size $(awk "BEGIN{print ($c1 - $c0) / $tick}") $peak ${frames:--} ${over:--} ${p99:--} $secs" >> "$OUT/runs.txt"
}

d=130; displays=()
for size in $SIZES; do
  while [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ]; do d=$((d + 1)); done
  Xvfb :$d -screen 0 2576x1456x24 -nolisten tcp >/dev/null 2>&1 & XVFBS+=($!)
  displays+=($d); d=$((d + 1))
done
sleep 1
for r in $(seq 1 "$RUNS"); do
  i=0; jobs=()
  for size in $SIZES; do
    disp=${displays[$i]}
    ( for s in $SCREENS; do measure "$s" "$size" "$disp"; done ) & jobs+=($!)
    i=$((i + 1))
  done
  wait "${jobs[@]}" || true  # a screen that failed has said so; the others still count
done
python3 - "$OUT/runs.txt" "$SIZES" "$SCREENS" <<'PY'
import sys, statistics as st
sizes, screens = sys.argv[2].split(), sys.argv[3].split()
rows = {}
for line in open(sys.argv[1]):
    w = line.split(); rows.setdefault((w[0], w[1]), []).append(w[2:])
names = {"title": "title", "demo": "demo", "play-Nomal": "play (Nomal)", "play-Hard": "play (Hard)",
         "play-Special": "play (Special)", "book": "picture book", "result-fw": "result, densest fireworks",
         "result": "result, no fireworks", "kobo-title": "kobodeluxe, its title", "kobo-demo": "kobodeluxe, its demo"}
def cell(rs):
    med = lambda k: st.median(float(r[k]) for r in rs)
    text = f"{med(0):.2f} s, {med(1) / 1024:.1f} MB"
    if rs[0][2] != "-":
        missed = st.median(float(r[3]) * 60 / float(r[5]) for r in rs)
        text += f", {missed:.0f} missed, p99 {med(4):.1f} ms"
    return text
print("CPU per 20 s, peak RSS, frames over 25 ms per minute and the p99 interval (medians of "
      f"{max(len(v) for v in rows.values()) if rows else 0}):")
print("| | " + " | ".join(s.replace("x", " x ") for s in sizes) + " |")
print("|---" * (len(sizes) + 1) + "|")
for s in screens:
    print(f"| {names.get(s, s)} | " + " | ".join(cell(rows[(s, z)]) if (s, z) in rows else "—" for z in sizes) + " |")
PY
