#!/usr/bin/env bash
# Start-up to first frame under a virtual X server with OpenGL, side by side:
# the application on an empty store, on the heavy store, and the smallest Qt
# Quick window (the floor). Both stores belong to a returning user, so the
# window opens on the dashboard. Then the idle CPU of the window on the
# dashboard for 10 s once its opening motion has ended, active and then behind
# another window, and its resident memory. Last, the resident memory after
# visiting every page (and every finance tab) three times on each store, with
# the window in use and then left alone, and what each page keeps once left
# while the window is in use (velmora_page_tour; VELMORA_TOUR_CYCLES and
# VELMORA_TOUR_SETTLE_MS change its rounds and its pause on each page).
#   bench/startup/run.sh [build dir] [runs]
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-10}
cd "$(dirname "$0")/../.."
cmake --build "$BUILD" --target velmora_startup_probe velmora_page_tour startup_floor startup_heavy_store startup_returning_user startup_focus_thief velmora >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/empty/data" "$WORK/empty/config" "$WORK/heavy/data" "$WORK/heavy/config"
# A runtime folder of its own, so that a second run at the same moment (two
# builds side by side) does not meet the first one's window as "already running".
mkdir -m 700 "$WORK/runtime"
"$BUILD/bench/startup/startup_heavy_store" "$WORK/heavy/data/Velmora/Pellmoor.sqlite"
for home in empty heavy; do
  "$BUILD/bench/startup/startup_returning_user" "$WORK/$home/config/Velmora/Velmora.ini"
done

cat > "$WORK/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
export QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl
ms() { echo $(( $(date +%s%N) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_once() { # name, command...: appends one timing to the case's list
  local name=$1; shift
  local t0; t0=$(ms); "$@" >/dev/null 2>&1; echo $(( $(ms) - t0 )) >> "$WORK/$name.all"
}
with_home() { XDG_DATA_HOME="$WORK/$1/data" XDG_CONFIG_HOME="$WORK/$1/config" "${@:2}"; }
floor() { "$BUILD/bench/startup/startup_floor"; }
empty() { with_home empty "$BUILD/bench/startup/velmora_startup_probe"; }
heavy() { with_home heavy "$BUILD/bench/startup/velmora_startup_probe"; }
# Warm the caches, then take the three cases in turn in every round, so a
# change in the machine's load falls on all three alike.
floor >/dev/null 2>&1 || true; empty >/dev/null 2>&1 || true; heavy >/dev/null 2>&1 || true
for _ in $(seq "$RUNS"); do
  time_once floor floor
  time_once empty empty
  time_once heavy heavy
done
for name in floor empty heavy; do median < "$WORK/$name.all" > "$WORK/$name.ms"; done

# Idle: the real application left on its first page for 10 s while it is
# the active window, then 10 s while another window has the focus. The cards
# sweep in for a second or so after the first frame, which itself can take a
# few seconds on a busy machine; the count starts once that is over.
cpu_ticks() { awk '{print $14+$15}' "/proc/$1/stat"; }
XDG_DATA_HOME="$WORK/heavy/data" XDG_CONFIG_HOME="$WORK/heavy/config" "$BUILD/bin/velmora" >/dev/null 2>&1 &
pid=$!
sleep 8
t0=$(cpu_ticks $pid)
sleep 10
t1=$(cpu_ticks $pid)
rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
# A few seconds after it is left, the window hands its cached graphics and
# freed heap back once (the memory relief's rest); that one-off cost is
# counted on its own, and the idle count starts after it.
"$BUILD/bench/startup/startup_focus_thief" 20 >/dev/null 2>&1 &
thief=$!
sleep 2
t2=$(cpu_ticks $pid)
sleep 5
t3=$(cpu_ticks $pid)
sleep 10
t4=$(cpu_ticks $pid)
kill $thief $pid; wait $thief $pid 2>/dev/null || true
tck=$(getconf CLK_TCK)
echo "$(( (t1 - t0) * 1000 / tck ))" > "$WORK/idle.cpu_ms"
echo "$(( (t3 - t2) * 1000 / tck ))" > "$WORK/leaving.cpu_ms"
echo "$(( (t4 - t3) * 1000 / tck ))" > "$WORK/inactive.cpu_ms"
echo "$rss" > "$WORK/idle.rss_kb"

# Every page, as a user clicking through the sidebar would.
with_home empty "$BUILD/bench/startup/velmora_page_tour" > "$WORK/empty.tour" 2>/dev/null
with_home heavy "$BUILD/bench/startup/velmora_page_tour" > "$WORK/heavy.tour" 2>/dev/null
INNER
chmod +x "$WORK/measure.sh"
XDG_RUNTIME_DIR="$WORK/runtime" WORK=$WORK BUILD=$BUILD RUNS=$RUNS xvfb-run -a -s "-screen 0 1600x1000x24 +extension GLX" "$WORK/measure.sh"

floor=$(cat "$WORK/floor.ms"); empty=$(cat "$WORK/empty.ms"); heavy=$(cat "$WORK/heavy.ms")
cpu=$(cat "$WORK/idle.cpu_ms"); inactive=$(cat "$WORK/inactive.cpu_ms"); leaving=$(cat "$WORK/leaving.cpu_ms"); rss=$(cat "$WORK/idle.rss_kb")
printf 'start to first frame (median of %s): floor %s ms, empty store %s ms, heavy store %s ms\n' "$RUNS" "$floor" "$empty" "$heavy"
awk -v h="$heavy" -v e="$empty" -v f="$floor" 'BEGIN {
  printf "heavy/empty %.2f (target <= 1.15), empty/floor %.2f (target <= 2.5)\n", h / e, e / f }'
awk -v c="$cpu" -v i="$inactive" -v r="$rss" 'BEGIN {
  printf "idle on the dashboard for 10 s: active %.1f%% of one core (target <= 5), inactive %.1f%% (target < 1); RSS %.0f MB\n", c / 100, i / 100, r / 1024 }'
echo "once, in the 5 s after the window was left (its memory handed back): $leaving ms of CPU"
# Both states of the window after the tour: still in use (the last round's
# figure, 2 s on the dashboard), which keeps the graphics every page made for
# its next visit, and left alone a while behind another window, once the
# memory relief has given them back.
every_page() { awk '$1 == "every-page" { r = $4 } END { print r }' "$WORK/$1.tour"; }
rested() { awk '$1 == "rested" { r = $4 } END { print r }' "$WORK/$1.tour"; }
in_use() { awk '$1 == "window-active" { print $2 == 1 ? "active" : "NOT active (no keyboard on this display)"; exit }' "$WORK/$1.tour"; }
awk -v e="$(every_page empty)" -v h="$(every_page heavy)" -v a="$(in_use heavy)" 'BEGIN {
  printf "after visiting every page, window %s: empty store %.0f MB, heavy store %.0f MB (target <= 250)\n", a, e, h }'
left() { awk '$1 == "application-active" { print $2 == 0 ? "" : " (NOT left: the application stayed active)" }' "$WORK/$1.tour"; }
awk -v e="$(rested empty)" -v h="$(rested heavy)" -v l="$(left heavy)" 'BEGIN {
  printf "then left alone behind another window%s: empty store %.0f MB, heavy store %.0f MB (target <= 250)\n", l, e, h }'
awk '$1 == "kept" { printf "%s%s %+.1f", sep, $2, $4; sep = ", " } END { printf "\n" }' "$WORK/heavy.tour" |
  sed 's/^/kept after leaving each page twice, window in use (heavy store, MB): /'
