# shellcheck shell=bash disable=SC2034
# Starting tavrel.exe under Wine and taking screenshots; shared by scripts/run and
# scripts/screenshot. Sourced after common.sh.

GUI_PACKAGES=("${WINE_BUILD_PACKAGES[@]}" imagemagick xdotool)
RUN_PREFIX="$TAVREL_BUILD/wine-run"
TAVREL_EXE="$TAVREL_BUILD/win64/tavrel.exe"
TAVREL_LOG="$TAVREL_BUILD/tavrel-run.log"
_tavrel_pid=""

build_tavrel() {
  heading "Building tavrel.exe (win64 preset, -j$TAVREL_JOBS)"
  cd "$TAVREL_ROOT" || die "no folder $TAVREL_ROOT"
  cmake --preset win64 >/dev/null || cmake --preset win64 || die "configuring the win64 preset failed"
  cmake --build --preset win64 --target tavrel -j "$TAVREL_JOBS" || die "building tavrel.exe failed"
  [[ -f "$TAVREL_EXE" ]] || die "$TAVREL_EXE was not built"
}

# prepare_run_prefix headless|desktop: the prefix seeded with fixtures/seed.reg, with the
# look for a bare X server or for the user's desktop.
prepare_run_prefix() {
  heading "Preparing the Wine prefix $RUN_PREFIX"
  prepare_wine_prefix "$RUN_PREFIX" "$TAVREL_ROOT/fixtures/seed.reg"
  local look="$RUN_PREFIX/.tavrel-look"
  if [[ "$(cat "$look" 2>/dev/null)" != "$1" ]]; then
    import_reg "$TAVREL_ROOT/fixtures/wine/$1.reg"
    printf '%s\n' "$1" >"$look"
  fi
}

# launch_tavrel: starts tavrel.exe in the background, from its own folder (it looks for its
# batch files and help file there). Its output goes to build/tavrel-run.log.
launch_tavrel() {
  heading "Starting tavrel.exe"
  (cd "$(dirname "$TAVREL_EXE")" && exec wine "$TAVREL_EXE") >"$TAVREL_LOG" 2>&1 &
  _tavrel_pid=$!
  on_exit _stop_tavrel
}

tavrel_running() { [[ -n "$_tavrel_pid" ]] && kill -0 "$_tavrel_pid" 2>/dev/null; }

_stop_tavrel() {
  if tavrel_running; then kill "$_tavrel_pid" 2>/dev/null || true; fi
}

# visible_windows [REGEX]: ids of the mapped top-level windows, optionally only those whose
# title matches REGEX.
visible_windows() {
  xdotool search --onlyvisible --maxdepth 1 --name "${1:-.*}" 2>/dev/null || true
}

# wait_for_window REGEX SECONDS: prints the id of the first visible window whose title
# matches REGEX; returns 1 when none appeared in time or tavrel.exe ended.
wait_for_window() {
  local regex="$1" limit="$2" start=$SECONDS w
  while ((SECONDS - start < limit)); do
    w="$(visible_windows "$regex" | head -1)"
    if [[ -n "$w" ]]; then
      printf '%s\n' "$w"
      return 0
    fi
    tavrel_running || return 1
    sleep 0.2
  done
  return 1
}

# wait_settled [SECONDS]: waits until the screen has not changed for two seconds (a window
# may still fill itself in after a short pause), at most SECONDS (default 20).
wait_settled() {
  local limit="${1:-20}" start=$SECONDS since=$SECONDS last="" now
  while ((SECONDS - start < limit)); do
    now="$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)"
    if [[ "$now" != "$last" ]]; then
      last="$now"
      since=$SECONDS
    elif ((SECONDS - since >= 2)); then
      return 0
    fi
    sleep 0.3
  done
  warn "the screen was still changing after ${limit}s"
}

# screenshot FILE: the whole virtual screen as PNG.
screenshot() {
  import -window root "$1" || die "could not take the screenshot"
  note "screenshot saved to ${1#"$TAVREL_ROOT"/}"
}

# main_window: waits for tavrel.exe to show its main window ("Tavrel"); if another window
# comes up instead (a start-up error box, say), that one. Prints the window id.
main_window() {
  local w
  w="$(wait_for_window '^Tavrel$' 60)" || w="$(wait_for_window '.' 5)" || {
    cat "$TAVREL_LOG" >&2 || true
    die "tavrel.exe showed no window within 60 seconds"
  }
  note "window $w: $(xdotool getwindowname "$w" 2>/dev/null)" >&2
  activate_window "$w"
  printf '%s\n' "$w"
}

# activate_window ID: there is no window manager to hand out the focus: give it directly.
activate_window() {
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || warn "could not focus window $1"
}

# close_tavrel: asks tavrel.exe to close (WM_CLOSE, so it saves its settings as on a
# user's close), then stops whatever is left of the prefix.
close_tavrel() {
  heading "Closing tavrel.exe"
  if tavrel_running; then
    wine taskkill /im tavrel.exe >/dev/null 2>&1 || true
    local start=$SECONDS
    while tavrel_running && ((SECONDS - start < 15)); do sleep 0.2; done
    if tavrel_running; then
      warn "tavrel.exe did not close within 15 seconds: stopping it"
    fi
  fi
  wineserver -k >/dev/null 2>&1 || true
  wait "$_tavrel_pid" 2>/dev/null || true
  _tavrel_pid=""
}
