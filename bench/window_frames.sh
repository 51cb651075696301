#!/usr/bin/env bash
# The frame time of the game in a window on this machine's renderer, against glxgears at the
# same size, measured side by side in one run: glxgears, the menu, a race at speed, glxgears
# again. Prints each figure and the ratios; the goal is a race and a menu frame at most twice
# a glxgears frame. Starts a virtual display of its own when there is no DISPLAY.
#   bench/window_frames.sh [BUILD]      (default build)
set -euo pipefail
build="${1:-build}"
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

# glxgears prints "N frames in 5.0 seconds = F FPS" every five seconds; the last report counts.
gears_ms() {
  local out
  out="$(vblank_mode=0 timeout 11 glxgears -geometry 1280x720 2>/dev/null || true)"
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

before="$(gears_ms)"
read -r menu_median menu_worst < <(game_ms "" 'until scene == Menu' 'wait 3' \
  'print frame.median' 'print frame.worst')
read -r race_median race_worst < <(game_ms "--race 1" 'until race.gameStarted == true' \
  'wait 2' 'key Space down' 'wait 1.5' 'print frame.median' 'print frame.worst')
after="$(gears_ms)"
gears="$(awk -v a="$before" -v b="$after" 'BEGIN {printf "%.3f", (a + b) / 2}')"
echo "glxgears 1280x720: $before ms before, $after ms after (mean $gears ms)"
echo "menu: median $menu_median ms, worst $menu_worst ms"
echo "race at speed with nitro: median $race_median ms, worst $race_worst ms"
awk -v g="$gears" -v m="$menu_median" -v r="$race_median" 'BEGIN {
  printf "ratio to glxgears: menu %.2f, race %.2f (goal: at most 2)\n", m / g, r / g }'
