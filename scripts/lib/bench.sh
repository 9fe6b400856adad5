# Whole-program measurements under Wine for scripts/bench.

# The X11 probe that reads a window's pixels (tests/bench/paint_probe.c), built
# with the system's C compiler; prints its path.
kestrix_build_probe() {
  local src="$KESTRIX_ROOT/tests/bench/paint_probe.c" out="$KESTRIX_ROOT/build/probe/paint_probe"
  if [ ! -x "$out" ] || [ "$src" -nt "$out" ]; then
    mkdir -p "$(dirname "$out")"
    gcc -O2 -Wall -Wextra -o "$out" "$src" -lX11
  fi
  printf '%s\n' "$out"
}

# Ends what a killed launch may have left of exe in this session's prefix: Wine
# processes (their first argument is the Windows path of exe) of our own prefix,
# each by its id.
kestrix_end_leftovers() {  # exe
  local pid first
  for pid in $(pgrep -f "$1" 2>/dev/null); do
    first=$( { tr '\0' '\n' <"/proc/$pid/cmdline" | head -n 1; } 2>/dev/null) || continue
    first=${first%"${first##*[! ]}"}  # Wine pads its arguments with blanks
    [[ $first == "$1" || $first == *\\"$1" ]] || continue
    { tr '\0' '\n' <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; } 2>/dev/null || continue
    kestrix_log "ending a leftover $1 (process $pid)"
    kill "$pid" 2>/dev/null || true
  done
}

# Start to first complete paint of two programs, launched in turn (A B A B ...) so
# that a busy machine slows both alike. Each program is first run once to learn
# its finished picture (which also warms Wine for it); every timed run then polls
# the window's pixels every millisecond until they equal that picture.
# Prints the medians, the spread and the ratio A / B. KESTRIX_BEFORE_A and
# KESTRIX_BEFORE_B, when set, are commands run before each launch of A or B (the
# display scale each is started at), outside the timed part.
kestrix_start_to_paint() {  # runs folderA exeA nameA labelA folderB exeB nameB labelB
  local runs=$1 probe work i a b
  probe=$(kestrix_build_probe)
  work=$(mktemp -d)
  shift
  local -a A=("$1" "$2" "$3") B=("$5" "$6" "$7")
  local labelA=$4 labelB=$8
  eval "${KESTRIX_BEFORE_A:-}"
  "$probe" -n "${A[2]}" -r "$work/A.ref" -l 1500 -d "${A[0]}" -- "$WINE64" "${A[1]}" </dev/null >/dev/null ||
    kestrix_log "no settled picture of ${A[1]}"
  kestrix_end_leftovers "${A[1]}"
  eval "${KESTRIX_BEFORE_B:-}"
  "$probe" -n "${B[2]}" -r "$work/B.ref" -l 1500 -d "${B[0]}" -- "$WINE64" "${B[1]}" </dev/null >/dev/null ||
    kestrix_log "no settled picture of ${B[1]}"
  kestrix_end_leftovers "${B[1]}"
  for i in $(seq "$runs"); do
    eval "${KESTRIX_BEFORE_A:-}"
    a=$("$probe" -n "${A[2]}" -r "$work/A.ref" -d "${A[0]}" -- "$WINE64" "${A[1]}" </dev/null) || a=failed
    kestrix_end_leftovers "${A[1]}"
    eval "${KESTRIX_BEFORE_B:-}"
    b=$("$probe" -n "${B[2]}" -r "$work/B.ref" -d "${B[0]}" -- "$WINE64" "${B[1]}" </dev/null) || b=failed
    kestrix_end_leftovers "${B[1]}"
    printf '%s | %s\n' "$a" "$b" >>"$work/runs"
  done
  python3 - "$work/runs" "$labelA" "$labelB" <<'EOF'
import statistics, sys
path, label_a, label_b = sys.argv[1:4]
def parse(text):
    f = text.split()
    return None if len(f) != 6 else {f[0]: float(f[1]), f[2]: float(f[3]), f[4]: float(f[5])}
pairs = [tuple(parse(side) for side in line.split('|')) for line in open(path)]
good = [(a, b) for a, b in pairs if a and b]
if not good:
    print("start to first paint: no run gave both pictures"); sys.exit(0)
med = lambda xs: statistics.median(xs)
def quart(xs, q):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(q * len(xs)))]
def row(label, runs):
    paint = [r["paint_ms"] for r in runs]
    print(f"  {label:<34} mapped {med([r['map_ms'] for r in runs]):7.1f} ms   "
          f"painted {med(paint):7.1f} ms  (min {min(paint):.1f}, lower quartile {quart(paint, 0.25):.1f}, "
          f"max {max(paint):.1f})")
print(f"start to first complete paint, wine64: medians of {len(good)} alternating runs "
      f"({len(pairs) - len(good)} failed), polled every 1 ms")
row(label_a, [a for a, _ in good])
row(label_b, [b for _, b in good])
# More than a few polls between the first finished rows and the whole picture: a
# paint that reached the screen in parts.
partial = sum(1 for a, _ in good if a["paint_ms"] - a["first_ms"] > 5)
pa, pb = med([a["paint_ms"] for a, _ in good]), med([b["paint_ms"] for _, b in good])
# The load of a shared machine drifts: the ratio of each run to its neighbour of
# the other program is steadier than the ratio of the two medians.
# The fastest runs are the ones least disturbed: their ratio is shown too.
ratios = [a["paint_ms"] / b["paint_ms"] for a, b in good]
pair_ratio = med(ratios)
fast = lambda runs: quart([r["paint_ms"] for r in runs], 0.25)
print(f"  ratio {label_a.split()[0]} / {label_b.split()[0]}, first paint: median of the pairs' ratios {pair_ratio:.2f} "
      f"(middle half {quart(ratios, 0.25):.2f} to {quart(ratios, 0.75):.2f}); of the medians {pa / pb:.2f}; "
      f"of the lower quartiles {fast([a for a, _ in good]) / fast([b for _, b in good]):.2f}; "
      f"mapping {med([a['map_ms'] / b['map_ms'] for a, b in good]):.2f}")
print(f"  mapped to painted: {label_a.split()[0]} {med([a['paint_ms'] - a['map_ms'] for a, _ in good]):.1f} ms, "
      f"{label_b.split()[0]} {med([b['paint_ms'] - b['map_ms'] for _, b in good]):.1f} ms; "
      f"{label_a.split()[0]} runs where part of the picture came > 5 ms before the rest: {partial}")
print(f"start to first paint: {label_a.split(' (')[0]} {pa / 1000:.3f} s, {label_b.split(' (')[0]} {pb / 1000:.3f} s, "
      f"ratio {pair_ratio:.2f}")
EOF
  rm -rf "$work"
}

# Process creation to main with the menu's libraries (startup_bench, linked like
# the menu) and with the fewest (empty_window), in turn; prints medians and the
# difference, which is what loading and starting the menu's libraries costs.
kestrix_time_to_main() {  # runs disc-folder tests-folder
  local runs=$1 i menu empty work
  work=$(mktemp -d)
  for i in $(seq "$runs"); do
    menu=$(cd "$2" && timeout 60 "$WINE64" startup_bench.exe main </dev/null 2>/dev/null) || menu=
    empty=$(cd "$3" && timeout 60 "$WINE64" empty_window.exe main </dev/null 2>/dev/null) || empty=
    menu=${menu//$'\r'/} empty=${empty//$'\r'/}
    if [ -n "$menu" ] && [ -n "$empty" ]; then printf '%s %s\n' "$menu" "$empty" >>"$work/runs"; fi
  done
  python3 - "$work/runs" <<'EOF'
import os, statistics, sys
pairs = [tuple(map(float, line.split())) for line in open(sys.argv[1])] if os.path.exists(sys.argv[1]) else []
if not pairs:
    print("  process creation to main: no run"); sys.exit(0)
m, e = statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs)
print(f"  process creation to main, medians of {len(pairs)} alternating runs: with the menu's libraries "
      f"{m:.1f} ms, with the fewest {e:.1f} ms; the menu's libraries add {m - e:.1f} ms "
      f"(median of the pairs' differences {statistics.median(p[0] - p[1] for p in pairs):.1f} ms)")
EOF
  rm -rf "$work"
}

# Runs tests/bench/startup_bench from folder (a staged disc) runs times, each in
# a fresh process, and prints the median of every step in the order of the steps.
kestrix_startup_steps() {  # folder runs mode [memory]
  local folder=$1 runs=$2 work i
  shift 2
  work=$(mktemp -d)
  for i in $(seq "$runs"); do
    (cd "$folder" && timeout 120 "$WINE64" startup_bench.exe "$@" </dev/null 2>/dev/null) >"$work/$i" ||
      kestrix_log "startup_bench $* failed in run $i"
  done
  python3 - "$work" "${2:-time}" <<'EOF'
import os, statistics, sys
folder, kind = sys.argv[1:3]
order, values = [], {}
for name in sorted(os.listdir(folder)):
    for line in open(os.path.join(folder, name)):
        label, _, value = line.rstrip("\n").partition("\t")
        if not value:
            continue
        if label not in values:
            order.append(label)
            values[label] = []
        values[label].append(float(value))
unit = "kB" if kind == "memory" else "ms"
runs = max((len(v) for v in values.values()), default=0)
total, summed = 0.0, False
def print_sum():
    print(f"  {'(sum of the medians above, ' + str(runs) + ' runs)':<68} {total:9.1f} {unit}")
for label in order:
    m = statistics.median(values[label])
    if label.startswith("total") and not summed:
        print_sum()
        summed = True
    print(f"  {label:<68} {m:9.1f} {unit}")
    if not summed:
        total += m
if not summed:
    print_sum()
EOF
  rm -rf "$work"
}

# Section sizes of the exe files named by "label=path" arguments, grouped, in
# bytes, one column per exe (objdump -h of the matching MinGW binutils; PE section
# names are cut to 8 letters, so .eh_frame shows as .eh_fram).
kestrix_section_sizes() {  # label=path...
  python3 - "$@" <<'EOF'
import os, subprocess, sys
groups = [("code", ".text", {".text"}),
          ("exception tables", ".pdata .xdata .eh_frame", {".pdata", ".xdata", ".eh_fram", ".eh_frame"}),
          ("read-only data", ".rdata", {".rdata"}),
          ("data", ".data .bss .tls .CRT", None),
          ("imports", ".idata", {".idata"}),
          ("relocations", ".reloc", {".reloc"}),
          ("resources", ".rsrc", {".rsrc"})]
columns = []
for arg in sys.argv[1:]:
    label, path = arg.split("=", 1)
    tool = "i686-w64-mingw32-objdump" if label.startswith("win32") else "x86_64-w64-mingw32-objdump"
    sizes = {g[0]: 0 for g in groups}
    for line in subprocess.run([tool, "-h", path], capture_output=True, text=True, check=True).stdout.splitlines():
        f = line.split()
        if len(f) < 3 or not f[0].isdigit():
            continue
        name, size = f[1], int(f[2], 16)
        group = next((g[0] for g in groups if g[2] and name in g[2]), "data")
        sizes[group] += size
    sizes["file size"] = os.path.getsize(path)
    columns.append((label, sizes))
print(f"  {'':<18}" + "".join(f"{label:>14}" for label, _ in columns))
for name, what in [(g[0], g[1]) for g in groups] + [("file size", "the stripped exe")]:
    print(f"  {name:<18}" + "".join(f"{sizes[name]:>14,}" for _, sizes in columns) + f"   {what}")
EOF
}

# What the resource section is made of: the files the resource script compiles
# in, by resource type.
kestrix_resource_files() {  # rc-file
  python3 - "$1" <<'EOF'
import os, re, sys
rc = sys.argv[1]
kinds = {}
for line in open(rc):
    m = re.match(r'\s*(\w+)\s+(\w+)\s+"([^"]+)"\s*$', line)
    path = m and os.path.join(os.path.dirname(rc), m.group(3))
    if path and os.path.isfile(path):
        count, size = kinds.get(m.group(2), (0, 0))
        kinds[m.group(2)] = (count + 1, size + os.path.getsize(path))
for kind, (count, size) in sorted(kinds.items(), key=lambda k: -k[1][1]):
    print(f"  {kind:<12} {count:3d} file(s) {size:>10,} bytes")
EOF
}

# Private memory (kB) and CPU seconds of a running program over a while, read from
# the Linux process that runs it.
kestrix_private_kb() {  # pid
  awk '/^Private_(Clean|Dirty):/ { kb += $2 } END { print kb }' "/proc/$1/smaps_rollup"
}

# The anonymous part (kB): what the program allocated, as Wine reports it to the
# program itself (startup_bench's memory figures are steps of this one).
kestrix_anonymous_kb() {  # pid
  awk '/^RssAnon:/ { kb += $2 } /^VmSwap:/ { kb += $2 } END { print kb }' "/proc/$1/status"
}

kestrix_cpu_seconds() {  # pid
  local ticks
  ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  echo "$ticks / $(getconf CLK_TCK)" | bc -l
}

# kestrix_start_loop RUNS FOLDER EXE NAME: starts EXE from FOLDER RUNS times, one
# after the other, each until its window NAME is mapped (at most 10 s), and prints
# the distribution of the times to the map. A start that shows no window within 10 s
# is counted as slow, and what every Wine process of the session was doing then (its
# state and kernel wait, each thread's) is printed: that is where such a start stood.
kestrix_start_loop() {  # runs folder exe name
  local runs=$1 folder=$2 exe=$3 name=$4 probe work i line
  probe=$(kestrix_build_probe)
  work=$(mktemp -d)
  "$probe" -n "$name" -r "$work/ref" -l 1500 -d "$folder" -- "$WINE64" "$exe" </dev/null >/dev/null ||
    kestrix_log "no settled picture of $exe"
  kestrix_end_leftovers "$exe"
  for i in $(seq "$runs"); do
    if line=$("$probe" -n "$name" -r "$work/ref" -t 10 -d "$folder" -- "$WINE64" "$exe" </dev/null 2>/dev/null); then
      echo "$line" | sed -n 's/.*map_ms \([0-9.-]*\).*/\1/p' >>"$work/maps"
    else
      echo 10000 >>"$work/maps"
      echo "start $i: no window within 10 s; Wine's processes and threads then:"
      ps -eLo pid,lwp,stat,wchan:28,etime,args 2>/dev/null | grep -E '\.exe|wineserver' | grep -v grep || true
    fi
    kestrix_end_leftovers "$exe"
  done
  python3 - "$work/maps" "$runs" <<'PY'
import statistics, sys
maps = sorted(float(x) for x in open(sys.argv[1]) if x.strip())
slow = sum(1 for m in maps if m >= 10000)
p99 = maps[min(len(maps) - 1, int(round(0.99 * (len(maps) - 1))))]
print(f"{len(maps)} starts to the mapped window: median {statistics.median(maps):.0f} ms, "
      f"99th percentile {p99:.0f} ms, maximum {maps[-1]:.0f} ms; without a window within 10 s: {slow}")
PY
  rm -rf "$work"
}
