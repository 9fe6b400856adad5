# The optical drive model (optical_drive.py) for the scenarios and the bench: a disc
# inserted at a mount point, taken out again, and what its log says.
#
# Needs Debian's fuse3 and python3-fusepy (the module is for /usr/bin/python3 only)
# and /dev/fuse; mounting needs root.

KESTRIX_DRIVE_MODEL=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/optical_drive.py
KESTRIX_DRIVE_PID=

# kestrix_drive_insert SOURCE MOUNTPOINT LOG [MODEL OPTION...]: serves SOURCE (a
# disc folder, or an image with --image) at MOUNTPOINT, made here; returns once the
# disc is mounted. KESTRIX_DRIVE_PID := the model's process.
kestrix_drive_insert() {
  local source=$1 mountpoint=$2 log=$3 tries
  shift 3
  mkdir -p "$mountpoint"
  : >"$log"
  /usr/bin/python3 -W ignore "$KESTRIX_DRIVE_MODEL" --log "$log" "$@" "$source" "$mountpoint" \
    </dev/null >>"$log.out" 2>&1 &
  KESTRIX_DRIVE_PID=$!
  for tries in $(seq 100); do
    if grep -qs " $mountpoint fuse" /proc/mounts; then return 0; fi
    kill -0 "$KESTRIX_DRIVE_PID" 2>/dev/null || break
    sleep 0.05
  done
  cat "$log.out" >&2
  echo "the drive model did not mount $mountpoint" >&2
  return 1
}

# kestrix_drive_eject MOUNTPOINT: takes the disc out. The mount goes at once (lazily,
# as programs may still have files open) and so does the mount point: a drive letter
# linked to it then leads nowhere, as a drive without its disc answers no size.
kestrix_drive_eject() {
  fusermount3 -uz "$1" 2>/dev/null || true
  rmdir "$1" 2>/dev/null || true
  if [ -n "$KESTRIX_DRIVE_PID" ]; then
    wait "$KESTRIX_DRIVE_PID" 2>/dev/null || true
    KESTRIX_DRIVE_PID=
  fi
}

# kestrix_drive_reads LOG SINCE [PATTERN]: the read lines of LOG from time SINCE on
# (seconds since the epoch, as EPOCHREALTIME gives them) whose file matches PATTERN
# (an extended regular expression, anything unless given).
kestrix_drive_reads() {
  awk -F '\t' -v since="$2" -v pattern="${3:-.}" \
    '$2 == "read" && $1 + 0 >= since + 0 && $3 ~ pattern' "$1"
}
