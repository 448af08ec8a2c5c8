#!/usr/bin/env bash
# Starts kestory on a private X server: its window must be titled "Tamsel Checkin", sit at
# (10, 10) with 1280 × 896 pixels, and closing it must end the program with exit code 0.
# A library that cannot be loaded must end it with exit code 1 and a message.
set -euo pipefail
kestory=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "${kiosk:-}" "${xserver:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xserver=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb KESTORY_DATA_DIR="$work/data" KESTORY_BASE_URL=http://127.0.0.1:9

"$kestory" 2>"$work/stderr" &
kiosk=$!
info=""
for _ in $(seq 100); do
  info=$(xwininfo -name "Tamsel Checkin" 2>/dev/null) && break
  sleep 0.2
done
[ -n "$info" ] || { echo "no window titled 'Tamsel Checkin'"; cat "$work/stderr"; exit 1; }
echo "$info"
grep -q 'Absolute upper-left X:  10$' <<<"$info"
grep -q 'Absolute upper-left Y:  10$' <<<"$info"
grep -q 'Width: 1280$' <<<"$info"
grep -q 'Height: 896$' <<<"$info"

window=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
python3 "$here/close_x_window.py" "$window"
status=0
wait "$kiosk" || status=$?
kiosk=""
[ "$status" -eq 0 ] || { echo "kestory ended with $status after its window closed"; exit 1; }

# Without its application library the host explains and fails.
mkdir -p "$work/lonely"
cp "$kestory" "$work/lonely/kestory"
status=0
"$work/lonely/kestory" 2>"$work/stderr" || status=$?
cat "$work/stderr"
[ "$status" -eq 1 ]
grep -q 'cannot load the application library' "$work/stderr"
echo "ok"
