#!/usr/bin/env bash
# Measures the whole program against the bare Qt floor (bench/floor), side by side in one
# private Xvfb + openbox session, and prints each figure for both with the ratio:
#
#   cmake -S . -B /tmp/build-bench -DCMAKE_BUILD_TYPE=Release -DMARVOLT_BENCHMARKS=ON
#   cmake --build /tmp/build-bench -j2 --target marvolt marvolt_floor form_boxes_table
#   bench/measure_program.sh /tmp/build-bench/app/marvolt /tmp/build-bench/bench/marvolt_floor
#   bench/measure_program.sh --name-box /tmp/build-bench/app/marvolt
#
# The first takes about 3 minutes; the second, half a minute and however long the paste
# takes. The machine may be shared: compare the ratios of one run, never figures from
# different runs.
#
# start-up   launch until both windows are mapped, median of 5 runs each, the two programs
#            alternating after one unmeasured run of each. An `xev` on the root window sees
#            the window manager map each frame (MapNotify); the frame is mapped after the
#            window it holds, so the second one is the moment both windows are viewable.
# memory     VmRSS from /proc/PID/status and Pss from /proc/PID/smaps_rollup, 10 s after launch.
# CPU        utime + stime from /proc/PID/stat (every thread, ended ones included) over the
#            60 s that follow, with all four clocks running: "start 30" and "start 20" are
#            clicked at once and every 15 s, before either clock reaches 0, and the minute
#            clock's "reset" once halfway, before it reaches 0. The floor gets the same clicks
#            at the same points of its small window. The same minute is also read from each
#            thread's schedstat in nanoseconds, since the floor's few clock ticks are coarse.
# wake-ups   the sum over /proc/PID/task/*/status of voluntary + nonvoluntary context switches
#            in that minute: each time a thread left a CPU, having gone to sleep (voluntary:
#            in poll or on a lock, which ends every wake-up) or been preempted (nonvoluntary:
#            by other load, or by a thread of its own it has just woken). Chosen over
#            schedstat's timeslices, which count the same events, because it tells these two
#            apart; both parts and each thread's share are printed. Nothing is subtracted; the
#            X server, openbox and xdotool are other processes.
#
# --settled takes memory, CPU and wake-ups from 150 s after launch instead of 10 s, the clocks
# kept running until then with the same clicks every 15 s: the figures of a board that has
# shown every figure of its clocks once (the first minute draws each glyph's shape once).
#
# --name-box measures marvolt alone, with the keyboard focus in the home team's box: the CPU
# over 10 s idle with the box emptied, then with 10 MiB pasted into it (xclip and Ctrl+V),
# counted from the moment the board shows the pasted name, 1 s after it; VmRSS after each.
set -euo pipefail

usage="usage: bench/measure_program.sh [--settled] MARVOLT FLOOR, or bench/measure_program.sh --name-box MARVOLT"
name_box=""
settle=10  # seconds from launch to the memory reading and the minute of CPU and wake-ups
if [ "${1:-}" = --name-box ]; then
  name_box=1
  shift
elif [ "${1:-}" = --settled ]; then
  settle=150
  shift
fi
program=$(realpath "${1:?$usage}")
[ -n "$name_box" ] || floor=$(realpath "${2:?$usage}")
cd "$(dirname "$0")/.."

source scripts/lib/x_session.sh
FORM_BOXES=${FORM_BOXES:-$(dirname "$program")/form_boxes.sh}  # the build wrote it beside the program
source scripts/lib/program_windows.sh
source scripts/lib/process_cpu.sh
work=$(mktemp -d)
on_exit rm -rf "$work"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
x_session_start

running=""
watcher=""
clipboard=""
stop_all() {
  if [ -n "$running" ]; then
    kill "$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
  fi
  local pid
  for pid in $watcher $clipboard; do kill "$pid" 2>/dev/null || true; done
  running=""
  watcher=""
  clipboard=""
}
on_exit stop_all

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds

launch() {
  "$1" >/dev/null 2>&1 &
  running=$!
}

# The watcher reading $events is listening once it reports a property we set ourselves.
watcher_listens() {
  local line
  xprop -root -f MEASURE_READY 8s -set MEASURE_READY "$RANDOM"
  while read -r -t 0.1 -u "$events" line; do
    [[ $line == *"(MEASURE_READY)"* ]] && return 0
  done
  echo "xev saw nothing"
  return 1
}

# Prints the milliseconds from launching $1 until the window manager has mapped two frames.
startup_ms() {
  local events line started previous="" maps=0
  exec {events}< <(exec xev -root -event substructure -event property)
  watcher=$!
  wait_until 10 "measure: xev sees the root window" watcher_listens
  started=$(now)
  launch "$1"
  while [ "$maps" -lt 2 ] && read -r -t 30 -u "$events" line; do
    [[ $previous == MapNotify* && $line == *"override NO"* ]] && maps=$((maps + 1))
    previous=$line
  done
  local mapped
  mapped=$(now)
  exec {events}<&-
  stop_all
  [ "$maps" -eq 2 ] || fail "measure: $1 mapped $maps windows"
  sleep 0.5  # let the window manager forget the old windows
  awk -v us=$((mapped - started)) 'BEGIN { printf "%.1f\n", us / 1000 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The running program's window of that width: 204 for the panel, or the floor's stand-in
# for it, 1276 for the board.
window_of_width() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$running" 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -eq "$1" ] && { echo "$id"; return 0; }
  done
  echo "no $1-pixel-wide window"
  return 1
}

# wait_for_window WIDTH VARIABLE: waits for the window of that width and puts its id in VARIABLE.
wait_for_window() {
  wait_until 10 "measure: the $1-pixel-wide window appears" window_of_width "$1"
  printf -v "$2" %s "$SEEN"
}

start_shot_clocks() {
  click "$1" ${PANEL_BOX[Button5]}  # "start 30"
  click "$1" ${PANEL_BOX[Button6]}  # "start 20"
}

# One line per thread: id, voluntary and nonvoluntary context switches, nanoseconds on a CPU, name.
threads() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" -v ran="$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)" '
      /^Name:/ { sub(/^Name:[ \t]*/, ""); name = $0 } /^voluntary_ctxt/ { v = $2 } /^nonvoluntary_ctxt/ { n = $2 }
      END { print tid, v, n, ran, name }' "$task/status" 2>/dev/null || true
  done
}

sleep_until() { sleep "$(awk -v at="$1" -v t="$(now)" 'BEGIN { d = (at - t) / 1e6; print (d > 0 ? d : 0) }')"; }

# Runs $1 for 70 s and writes to $work/figures.$2: VmRSS KiB, Pss KiB, CPU % from /proc/PID/stat,
# CPU % from schedstat, wake-ups/s, voluntary ones/s; and to $work/threads.$2 each thread's share.
running_figures() {
  local started panel rss pss ticks0 ticks1 began ended
  started=$(now)
  launch "$1"
  wait_for_window 204 panel
  sleep 1
  start_shot_clocks "$panel"
  local at
  for ((at = 16; at < settle; at += 15)); do  # all four clocks kept running until the minute
    sleep_until $((started + at * 1000000))
    start_shot_clocks "$panel"
    click "$panel" ${PANEL_BOX[Button19]}
  done
  sleep_until $((started + settle * 1000000))
  rss=$(rss_kib "$running")
  pss=$(awk '/^Pss:/ { print $2 }' "/proc/$running/smaps_rollup")
  began=$(now)
  ticks0=$(cpu_ticks "$running")
  threads "$running" >"$work/threads0"
  for click in 8 23 38 53; do
    sleep_until $((began + click * 1000000))
    start_shot_clocks "$panel"
    # The minute clock's "reset" gives it its 60 s again without stopping it.
    if [ "$click" -eq 23 ]; then click "$panel" ${PANEL_BOX[Button19]}; fi
  done
  sleep_until $((began + 60000000))
  ticks1=$(cpu_ticks "$running")
  threads "$running" >"$work/threads1"
  ended=$(now)
  stop_all
  # A thread that ended within the minute takes its switches with it; one that began counts whole.
  awk -v rss="$rss" -v pss="$pss" -v ticks=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" \
      -v seconds="$(awk -v us=$((ended - began)) 'BEGIN { print us / 1e6 }')" -v out="$work/threads.$2" '
    NR == FNR { v0[$1] = $2; n0[$1] = $3; r0[$1] = $4; next }
    {
      v = $2 - v0[$1]; n = $3 - n0[$1]; vol += v; non += n; ran += $4 - r0[$1]
      name = $5; for (i = 6; i <= NF; i++) name = name " " $i
      printf "%s %.1f+%.1f", (FNR > 1 ? "," : ""), v / seconds, n / seconds >out
      printf " %s", name >out
    }
    END {
      print "" >out
      printf "%d %d %.3f %.3f %.2f %.2f\n", rss, pss, 100 * ticks / hz / seconds, 100 * ran / 1e9 / seconds,
             (vol + non) / seconds, vol / seconds
    }' "$work/threads0" "$work/threads1" >"$work/figures.$2"
}

row() {
  awk -v name="$1" -v m="$2" -v f="$3" -v goal="$4" \
    'BEGIN { printf "%-36s %9.2f %9.2f %7.2f  %s\n", name, m, f, (f > 0 ? m / f : 0), goal }'
}
mib() { awk -v k="$1" 'BEGIN { print k / 1024 }'; }
rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

# A digest of the pixels of a box of a window's client area: left top width height.
box_digest() { import -window "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | md5sum; }
# differs_from DIGEST WINDOW X Y W H: the box shows something else now.
differs_from() {
  local digest=$1
  shift
  [ "$(box_digest "$@")" != "$digest" ]
}

# Prints the idle CPU and VmRSS with the focus in the emptied home team's box, then the
# milliseconds a paste of $2 into it takes to reach the board, then CPU and VmRSS again.
name_box_figures() {
  local panel board shown began
  launch "$1"
  wait_for_window 204 panel
  wait_for_window 1276 board
  # Clear of the board's name, which is read from its window's pixels on the screen.
  xdotool windowmove "$panel" 1390 40
  sleep 1
  click "$panel" ${PANEL_BOX[Edit1]}
  xdotool key ctrl+a Delete
  sleep 2
  echo "$(cpu_percent "$running" 10) $(rss_kib "$running")"
  xclip -quiet -selection clipboard -in "$2" >/dev/null 2>&1 &
  clipboard=$!
  wait_until 5 "measure: xclip holds the clipboard" xclip -out -selection clipboard -target TARGETS
  shown=$(box_digest "$board" ${BOARD_BOX[Label8]})
  began=$(now)
  xdotool key ctrl+v
  wait_until 600 "measure: the board shows the pasted name" differs_from "$shown" "$board" ${BOARD_BOX[Label8]}
  echo $(($(now) - began))
  sleep 1
  echo "$(cpu_percent "$running" 10) $(rss_kib "$running")"
  stop_all
}

if [ -n "$name_box" ]; then
  awk -v n=$((10 << 20)) 'BEGIN { for (i = 0; i < n; i += 10) printf "%s", substr("Polo team ", 1, n - i) }' >"$work/name"
  name_box_figures "$program" "$work/name" >"$work/name_box"
  { read -r e_cpu e_rss; read -r paste_us; read -r f_cpu f_rss; } <"$work/name_box"
  echo "the focus in the home team's box, emptied, then holding 10 MiB pasted:"
  printf "%-36s %9s %9s %7s  %s\n" figure "10 MiB" empty ratio goal
  row "CPU over 10 s idle (% of one core)" "$f_cpu" "$e_cpu" "ratio ~ 1"
  row "VmRSS (MiB)" "$(mib "$f_rss")" "$(mib "$e_rss")" ""
  echo "the paste until the board shows the name: $((paste_us / 1000)) ms (goal <= 100 ms)"
  exit 0
fi

echo "start-up (ms), launch until both windows are mapped:"
startup_ms "$program" >/dev/null
startup_ms "$floor" >/dev/null
for _ in 1 2 3 4 5; do
  startup_ms "$program" >>"$work/startup.marvolt"
  startup_ms "$floor" >>"$work/startup.floor"
done
echo "  marvolt: $(paste -sd' ' "$work/startup.marvolt")"
echo "  floor:   $(paste -sd' ' "$work/startup.floor")"

echo "memory, CPU and wake-ups: one minute of each, marvolt first"
running_figures "$program" marvolt
running_figures "$floor" floor
read -r m_rss m_pss m_cpu m_ran m_wake m_vol <"$work/figures.marvolt"
read -r f_rss f_pss f_cpu f_ran f_wake f_vol <"$work/figures.floor"
echo "  wake-ups per second by thread, voluntary+nonvoluntary:"
echo "    marvolt:$(cat "$work/threads.marvolt")"
echo "    floor:  $(cat "$work/threads.floor")"

echo
printf "%-36s %9s %9s %7s  %s\n" figure marvolt floor ratio goal
row "start-up, median of 5 (ms)" "$(median <"$work/startup.marvolt")" "$(median <"$work/startup.floor")" "ratio <= 1.25"
row "VmRSS at $settle s (MiB)" "$(mib "$m_rss")" "$(mib "$f_rss")" "ratio <= 1.5"
row "Pss at $settle s (MiB)" "$(mib "$m_pss")" "$(mib "$f_pss")" ""
row "CPU over 60 s (% of one core)" "$m_cpu" "$f_cpu" "ratio <= 1.5"
row "  same, schedstat run time (%)" "$m_ran" "$f_ran" ""
row "wake-ups per second" "$m_wake" "$f_wake" "marvolt <= 10"
row "  of them voluntary" "$m_vol" "$f_vol" ""
