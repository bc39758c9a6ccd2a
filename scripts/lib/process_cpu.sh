# Sourced: a process's CPU time as Linux counts it, from /proc/PID/stat.
#   cpu_ticks PID            utime + stime of all its threads, ended ones included, in clock ticks
#   cpu_percent PID SECONDS  sleeps SECONDS and prints the CPU the process used meanwhile, in
#                            percent of one core

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

cpu_percent() {
  local ticks began
  ticks=$(cpu_ticks "$1")
  began=${EPOCHREALTIME/[.,]/}
  sleep "$2"
  awk -v ticks=$(($(cpu_ticks "$1") - ticks)) -v us=$((${EPOCHREALTIME/[.,]/} - began)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.1f\n", 100 * ticks / hz / (us / 1e6) }'
}
