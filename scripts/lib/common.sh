# shellcheck shell=bash disable=SC2034
# Helpers shared by scripts/test, scripts/run and scripts/screenshot. Sourced, never run.
#
# Everything these scripts create lives under build/ of the checkout: the CMake build trees,
# the Wine prefixes (build/wine-test, build/wine-run) and the screenshots. The user's ~/.wine
# is never touched.

TAVREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
TAVREL_BUILD="$TAVREL_ROOT/build"
TAVREL_JOBS="${TAVREL_JOBS:-2}"
TAVREL_START=$SECONDS

heading() {
  printf '\n==> %s   [%s, %ds]\n' "$*" "$(date +%H:%M:%S)" $((SECONDS - TAVREL_START))
}
note() { printf '    %s\n' "$*"; }
warn() { printf 'warning: %s\n' "$*" >&2; }
die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

# ---------------------------------------------------------------------------------------------
# Debian packages

_apt_updated=0

# ensure_packages PACKAGE...: installs the packages that are not installed yet. Runs
# `apt-get update` once per script run, and only when something is missing.
ensure_packages() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    note "no dpkg here: assuming the tools are installed ($*)"
    return 0
  fi
  local missing=() p
  for p in "$@"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0

  heading "Missing Debian packages: ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      die "these Debian packages are missing: ${missing[*]}
       This script installs them itself when run as root. Either run it as root, or install
       them first and run it again:
         sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    fi
  fi
  # Several tools may install at once on a shared machine: wait for the dpkg lock.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600)
  if ((!_apt_updated)); then
    "${apt[@]}" update || die "apt-get update failed"
    _apt_updated=1
  fi
  "${apt[@]}" install -y "${missing[@]}" || die "apt-get install ${missing[*]} failed"
}

# The packages every script needs to cross-build and run the Windows program.
WINE_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix googletest ccache
  wine wine64 xvfb xauth fonts-noto-cjk fonts-dejavu-core)

# ---------------------------------------------------------------------------------------------
# Cleanup: every script registers what it started; the EXIT trap stops it again, also when
# the script fails or is interrupted.

_wine_prefixes=()
_xvfb_pid=""
_cleanup_hooks=()

_cleanup() {
  local rc=$? hook prefix
  trap - EXIT INT TERM
  for hook in "${_cleanup_hooks[@]}"; do "$hook" || true; done
  for prefix in "${_wine_prefixes[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  if [[ -n "$_xvfb_pid" ]]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
    _xvfb_pid=""
  fi
  exit "$rc"
}
trap _cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

on_exit() { _cleanup_hooks+=("$1"); }

# ---------------------------------------------------------------------------------------------
# A private X server

# start_xvfb: starts Xvfb on a free display (the server picks it itself, so parallel runs
# never race for a number) and exports DISPLAY. The server is stopped on exit.
start_xvfb() {
  local dir fifo display=""
  dir="$(mktemp -d)"
  fifo="$dir/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" \
    >"$dir/xvfb.log" 2>&1 &
  _xvfb_pid=$!
  # Xvfb writes the display number once it accepts clients; EOF means it died.
  read -r -t 30 display <"$fifo" || true
  if [[ -z "$display" ]]; then
    cat "$dir/xvfb.log" >&2 || true
    rm -rf "$dir"
    die "Xvfb did not start"
  fi
  rm -rf "$dir"
  export DISPLAY=":$display"
  unset XAUTHORITY
  note "Xvfb is running on display $DISPLAY (pid $_xvfb_pid)"
}

# ---------------------------------------------------------------------------------------------
# Wine

# use_wine_prefix DIR: points Wine at DIR for the rest of the script and makes sure its
# wineserver is stopped on exit.
use_wine_prefix() {
  export WINEPREFIX="$1"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEARCH=win64
  # A UTF-8 locale whatever the caller has, so that Japanese text in file names, arguments
  # and console output survives the trip between Linux and Windows, and runs are alike.
  export LC_ALL=C.UTF-8
  # Wine Mono and Gecko cannot be installed here: never offer to.
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  _wine_prefixes+=("$1")
}

# wine_wait [SECONDS]: waits until every program of the prefix has ended; stops them all
# when that takes longer.
wine_wait() {
  local limit="${1:-120}"
  if ! timeout "$limit" wineserver -w; then
    warn "Wine programs still running after ${limit}s in $WINEPREFIX: stopping them"
    wineserver -k || true
  fi
}

# import_reg FILE...: imports .reg files (kept as UTF-8 in the repository) with Wine's
# regedit. Wine's regedit reads a file without a byte-order mark in the ANSI code page, so
# each file is handed over as UTF-16LE with a BOM and CR LF line ends.
import_reg() {
  local src tmp
  for src in "$@"; do
    tmp="$WINEPREFIX/drive_c/tavrel-import.reg"
    { printf '\xff\xfe'; sed 's/\r$//; s/$/\r/' "$src" | iconv -f UTF-8 -t UTF-16LE; } >"$tmp"
    wine regedit /s 'C:\tavrel-import.reg'
    wine_wait 60
    rm -f "$tmp"
  done
}

# prepare_wine_prefix DIR [REGFILE...]: makes DIR a ready Wine prefix with the project's
# prefix settings (fixtures/wine/prefix.reg: fonts, no crash dialog) and the given .reg
# files imported. A stamp file records what the prefix was built from; while the stamp
# matches (same Wine, same .reg files), repeat runs skip all of it. When it does not match,
# the prefix is built anew so that nothing of an older seed stays behind.
prepare_wine_prefix() {
  local prefix="$1"
  shift
  set -- "$TAVREL_ROOT/fixtures/wine/prefix.reg" "$@"
  local stamp="$prefix/.tavrel-ready" want
  want="$(
    wine --version 2>/dev/null
    cat "$@"
  )"
  want="$(printf '%s' "$want" | sha256sum | cut -d' ' -f1)"
  use_wine_prefix "$prefix"
  if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]; then
    note "Wine prefix $prefix is ready"
    return 0
  fi

  heading "Creating the Wine prefix $prefix"
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
  mkdir -p "$prefix"
  # "it looks like wine32 is missing" is harmless: the project is 64-bit only.
  wine wineboot -i
  wine_wait 300
  [[ -f "$prefix/system.reg" ]] || die "wineboot did not create $prefix"
  import_reg "$@"
  # The registry reaches system.reg when the wineserver exits, which wine_wait waited for.
  grep -q 'Noto Sans CJK JP' "$prefix/system.reg" ||
    die "the font settings did not arrive in $prefix (regedit import failed)"
  printf '%s\n' "$want" >"$stamp"
  note "Wine prefix ready"
}
