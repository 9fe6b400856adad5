# Whole-program measurements under Wine for scripts/bench.

# Seconds from starting exe (from its own folder) until a window named name is
# visible; the program is ended afterwards. Prints the median of five runs.
kestrix_time_to_window() {  # folder exe name
  local folder=$1 exe=$2 name=$3 samples=()
  for _ in 1 2 3 4 5; do
    local start end pid
    start=$(date +%s.%N)
    (cd "$folder" && exec "$WINE64" "$exe" </dev/null >/dev/null 2>&1) &
    pid=$!
    timeout 30 xdotool search --sync --onlyvisible --name "^$name\$" >/dev/null
    end=$(date +%s.%N)
    samples+=("$(echo "$end - $start" | bc -l)")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  printf '%s\n' "${samples[@]}" | sort -n | sed -n 3p
}

# Private memory (kB) and CPU seconds of a running program over a while, read from
# the Linux process that runs it.
kestrix_private_kb() {  # pid
  awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { print kb }' "/proc/$1/smaps_rollup"
}

kestrix_cpu_seconds() {  # pid
  local ticks
  ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  echo "$ticks / $(getconf CLK_TCK)" | bc -l
}
