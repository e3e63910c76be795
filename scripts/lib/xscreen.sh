# Sourced by the scripts that play the game in a virtual X screen. Expects
# $root (the source folder); each script traps EXIT to call stop_x.

# The game of the build folder scripts/build uses, or $SKIRMORA_BIN. Never
# guessed from the newest build*/ folder: that may be a sanitized build.
skirmora_game() {
  echo "${SKIRMORA_BIN:-${SKIRMORA_BUILD_DIR:-$root/build}/bin/skirmora}"
}

xscreen_pids=()

# start_x WxH [wm]: a virtual screen on a display nobody uses (Xvfb picks it
# and says its number once clients can connect), exported as DISPLAY; with
# "wm", openbox manages its windows as a desktop would.
start_x() {
  local size=$1 wm=${2:-} said
  said=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$said" >/dev/null 2>&1 &
  xscreen_pids+=($!)
  for _ in $(seq 100); do [[ -s "$said" ]] && break; sleep 0.05; done
  if [[ ! -s "$said" ]]; then
    rm -f "$said"
    echo "no virtual screen could be started" >&2
    return 1
  fi
  DISPLAY=:$(head -n 1 "$said")
  export DISPLAY
  rm -f "$said"
  if [[ "$wm" == wm ]]; then
    openbox >/dev/null 2>&1 &
    xscreen_pids+=($!)
    sleep 1
  fi
}

# The X server's process, for measuring what drawing costs it.
xserver_pid() { echo "${xscreen_pids[0]}"; }

stop_x() {
  local pid
  for pid in "${xscreen_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  xscreen_pids=()
}

# find_window SECONDS [xdotool search options...] NAME: prints the ids of
# the windows that match, waiting up to SECONDS for one. A window that goes
# while xdotool walks the tree ends its search with an X error (the splash,
# an old program's windows): the search is made again rather than given up.
find_window() {
  local until=$((SECONDS + $1)) found
  shift
  while ((SECONDS < until)); do
    if found=$(xdotool search "$@" 2>/dev/null) && [[ -n "$found" ]]; then
      echo "$found"
      return 0
    fi
    sleep 0.3
  done
  return 1
}

# Waits for the information window the game shows at start and closes it
# with Return, as a player would; a message that comes before it (a build
# without an update key says so at start) is answered the same way.
close_infos() {
  find_window 30 --name '^Infos$' >/dev/null
  for _ in 1 2 3 4; do
    sleep 0.5
    xdotool search --onlyvisible --name '^Infos$' >/dev/null 2>&1 || return 0
    xdotool key Return
  done
}

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# parentheses may hold spaces, so count from the closing parenthesis).
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12]))
}

# Nanoseconds on a CPU, summed over the threads, from the scheduler's own
# accounting. At a load this light the tick-sampled times are coarse (one
# tick is 0.05 % over 20 s) and can lock onto the game's 50 ms clocks; this
# figure is exact.
run_ns() {
  local total=0 t ns
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$t" && total=$((total + ns))
  done
  echo "$total"
}
