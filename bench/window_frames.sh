#!/usr/bin/env bash
# The frame time of the game in a window on this machine's renderer, against glxgears at the
# same size, measured side by side: each round runs glxgears, the menu and a race at speed on
# nitro one after another, so all three meet the same load. Prints each round, then the
# medians over the rounds and their ratios; the goal is a race and a menu frame at most twice a
# glxgears frame. Starts a virtual display of its own when there is no DISPLAY. Both run under
# the same conditions: the same window size, no vertical sync, and the software renderer's
# thread count from the environment (LP_NUM_THREADS=0 draws on the calling thread alone, the
# steadiest measure on a busy machine, since the game's frame needs far more rasterising than
# a glxgears frame and so loses more when other work holds the cores).
#   bench/window_frames.sh [BUILD] [ROUNDS]      (default: build, 3 rounds)
set -euo pipefail
build="${1:-build}"
rounds="${2:-3}"
game="$build/dragrace"
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 2; }
command -v glxgears >/dev/null || { echo "glxgears is missing (Debian package mesa-utils)" >&2; exit 2; }
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
    export DISPLAY=":$n"
    break
  done
fi

# glxgears prints "N frames in 5.0 seconds = F FPS" every five seconds; its first report
# (the frames of its first five seconds) counts.
gears_ms() {
  local out
  out="$(vblank_mode=0 timeout 6 glxgears -geometry 1280x720 2>/dev/null || true)"
  echo "$out" | awk '/frames in/ {fps=$(NF-1)} END {if (fps > 0) printf "%.3f", 1000 / fps}'
}

# The game's own read-out of the last second of frames: median and worst in milliseconds.
game_ms() {  # OPTIONS SCRIPT-LINE...
  local options="$1" script="$work/script.txt"
  shift
  printf '%s\n' "$@" > "$script"
  rm -rf "$work/data"
  # shellcheck disable=SC2086
  SDL_AUDIODRIVER=dummy "$game" --uncapped $options --data-dir "$work/data" --script "$script" \
    2>/dev/null | awk -F' = ' '/^frame.median/ {m=$2} /^frame.worst/ {w=$2} END {print m, w}'
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

load() { cut -d' ' -f1 /proc/loadavg; }

echo "glxgears and the game at 1280x720, $rounds rounds, renderer threads:" \
  "${LP_NUM_THREADS:-one per core}; load average $(load) at the start"
gears_all="" menu_all="" race_all="" menu_ratios="" race_ratios=""
for round in $(seq "$rounds"); do
  gears="$(gears_ms)"
  read -r menu_median menu_worst < <(game_ms "" 'until scene == Menu' 'wait 3' \
    'print frame.median' 'print frame.worst')
  # Full throttle through the gears, then nitro: the busiest frames of a race.
  read -r race_median race_worst < <(game_ms "--race 1" 'until race.gameStarted == true' \
    'key W down' 'wait 1.2' 'key Up down' 'key Up up' 'wait 1' 'key Up down' 'key Up up' \
    'key Space down' 'wait 1.5' 'print frame.median' 'print frame.worst')
  read -r menu_ratio race_ratio < <(awk -v g="$gears" -v m="$menu_median" -v r="$race_median" \
    'BEGIN {printf "%.2f %.2f\n", m / g, r / g}')
  printf 'round %d: glxgears %.3f ms; menu %.3f ms (worst %.2f), %sx; race %.3f ms (worst %.2f), %sx; load %s\n' \
    "$round" "$gears" "$menu_median" "$menu_worst" "$menu_ratio" "$race_median" "$race_worst" \
    "$race_ratio" "$(load)"
  gears_all+="$gears"$'\n' menu_all+="$menu_median"$'\n' race_all+="$race_median"$'\n'
  menu_ratios+="$menu_ratio"$'\n' race_ratios+="$race_ratio"$'\n'
done
printf 'median of the rounds: glxgears %.3f ms, menu %.3f ms, race at speed with nitro %.3f ms\n' \
  "$(printf '%s' "$gears_all" | median)" "$(printf '%s' "$menu_all" | median)" \
  "$(printf '%s' "$race_all" | median)"
printf 'ratio to glxgears (median of the rounds): menu %.2f, race %.2f (goal: at most 2)\n' \
  "$(printf '%s' "$menu_ratios" | median)" "$(printf '%s' "$race_ratios" | median)"
