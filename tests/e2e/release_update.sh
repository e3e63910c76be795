#!/usr/bin/env bash
# From one real release to the next: versions N and N+1 are built and
# published by scripts/release with a throwaway key, the feed is served over
# https on 127.0.0.1, and N, unpacked from its archive, updates itself to N+1
# through its own update window. On the way, N+1 is first published into a
# full folder (the feed must stay as it was, and the same command then
# succeeds), and the feed is signed again with scripts/release --resign,
# without a build, before N reads it. Then a feed past its expiry is served:
# N+1 starts without a word about it, and says why in its log. Last, an N+2
# whose program answers the wrong version is offered: the installation must
# leave N+1 as it was, byte for byte.
#
#   release_update.sh SOURCE-DIR SERVE-FOLDER-PROGRAM RELEASE-BUILD-DIR
#
# The test's certificate is trusted only inside a private mount namespace,
# where it alone stands in the system's certificate folder.
set -Eeuo pipefail
root=$1 serve=$2 builddir=$3

if [[ -z "${SKIRMORA_E2E_NAMESPACE:-}" ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    exec unshare --mount --propagation private env SKIRMORA_E2E_NAMESPACE=1 "$0" "$@"
  fi
  exec unshare --map-root-user --mount --propagation private \
    env SKIRMORA_E2E_NAMESPACE=1 "$0" "$@"
fi

. "$root/scripts/lib/xscreen.sh"
started=$SECONDS
say() { echo "[$((SECONDS - started)) s] $*"; }
die() {
  echo "FAIL: $*" >&2
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "windows on screen:" >&2
    for w in $(xdotool search --onlyvisible --class skirmora 2>/dev/null); do
      echo "  $(xdotool getwindowname "$w" 2>/dev/null)" >&2
    done
    import -window root "${TMPDIR:-/tmp}/release_update-failure.png" 2>/dev/null &&
      echo "screenshot: ${TMPDIR:-/tmp}/release_update-failure.png" >&2
  fi
  for f in "$work"/*.log; do [[ -f "$f" ]] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }; done
  exit 1
}

work=$(mktemp -d /tmp/skirmora-e2e.XXXXXX)
trap 'die "line $LINENO failed: $BASH_COMMAND"' ERR
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pkill -f "^$work/" 2>/dev/null || true
  stop_x
  [[ -z "${www:-}" ]] || umount "$www" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The https server and the only certificate trusted here. What it serves is
# a filesystem of its own, which the test can fill.
www=$work/www
mkdir -p "$www" "$work/ca"
mount -t tmpfs -o size=1g tmpfs "$www"
"$serve" "$www" "$work/port" "$work/cert.pem" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.1; done
[[ -s "$work/port" ]] || die "the test server did not start"
port=$(<"$work/port")
cp "$work/cert.pem" "$work/ca/$(openssl x509 -hash -noout -in "$work/cert.pem").0"
mount --bind "$work/ca" /etc/ssl/certs
feed=https://127.0.0.1:$port/appcast.xml
say "feed served at $feed"

# Two real releases, built and published the way a maintainer does, each
# described in a changelog of the test's own.
"$root/scripts/update-sign" keygen "$work/key.pem" >/dev/null
printf '## 1.0.1 (2026-12-13)\n\nThe second.\n\n## 1.0.0 (2026-12-12)\n\nThe first.\n' \
  >"$work/CHANGELOG.md"
publish() {
  SKIRMORA_RELEASE_BUILD_DIR=$builddir "$root/scripts/release" --version "$1" --build "$2" \
    --description "Release $1." --changelog "$work/CHANGELOG.md" --out "$www" "$work/key.pem" \
    "$feed" >"$work/release-$1.log" 2>&1 ||
    die "scripts/release $1 failed"
  say "published $1 (build $2)"
}
publish 1.0.0 1
feed_file=$www/appcast.xml
cp "$feed_file" "$work/feed-1.0.0"

# N+1 into a folder with no room for its archive: the run fails, the
# published feed is untouched and nothing half-made is left; the same
# command then succeeds.
used=$(df --output=used -k "$www" | tail -n 1)
mount -o remount,size=$((used + 256))k "$www"
if SKIRMORA_RELEASE_BUILD_DIR=$builddir "$root/scripts/release" --version 1.0.1 --build 2 \
  --description "Release 1.0.1." --out "$www" "$work/key.pem" "$feed" >"$work/release-full.log" 2>&1; then
  die "scripts/release published into a full folder"
fi
mount -o remount,size=1g "$www"
cmp -s "$feed_file" "$work/feed-1.0.0" || die "the feed changed in a run that failed"
left=$(find "$www" -mindepth 1 ! -name appcast.xml ! -name 'skirmora-1.0.0-linux-*.tar.gz')
[[ -z "$left" ]] || die "a failed run left: $left"
say "publishing into a full folder failed and left the feed as it was: $(grep -m 1 -i 'no space' "$work/release-full.log" || tail -n 1 "$work/release-full.log")"
publish 1.0.1 2

# Signed again with new dates, without building: the program stays as built.
feed_time() { sed -n 's:.*<skirmora\:published>\(.*\)</skirmora\:published>.*:\1:p' "$feed_file"; }
signed_before=$(feed_time)
built=$(stat -c %Y "$builddir/bin/skirmora")
sleep 1
SKIRMORA_RELEASE_BUILD_DIR=$builddir "$root/scripts/release" --resign --valid-days 10 \
  --out "$www" "$work/key.pem" "$feed" \
  >"$work/release-resign.log" 2>&1 || die "scripts/release --resign failed"
[[ "$(feed_time)" > "$signed_before" ]] || die "the feed was not signed again ($signed_before, $(feed_time))"
[[ $(stat -c %Y "$builddir/bin/skirmora") == "$built" ]] || die "--resign rebuilt the program"
grep -q '^<!-- skirmora-feed-signature [A-Za-z0-9+/=]\{88\} -->$' "$feed_file" || die "the feed carries no signature"
say "signed again at $(feed_time), valid until $(sed -n 's:.*<skirmora\:expires>\(.*\)</skirmora\:expires>.*:\1:p' "$feed_file")"

# N, unpacked from its own archive.
mkdir "$work/inst"
tar -xzf "$www"/skirmora-1.0.0-linux-*.tar.gz -C "$work/inst"
tree=$(find "$work/inst" -mindepth 1 -maxdepth 1)
[[ $(wc -l <<<"$tree") -eq 1 && -x "$tree/bin/skirmora" ]] || die "the archive is not one tree"
version_of() { QT_QPA_PLATFORM=offscreen "$1/bin/skirmora" --version; }
before=$(version_of "$tree")
say "installed: $before"

# Preferences that ask for the check at start-up.
export XDG_CONFIG_HOME=$work/config
prefs=$XDG_CONFIG_HOME/Harrowend/MacPrefsSkirmora.txt
mkdir -p "$(dirname "$prefs")" "$work/docs"
printf '%s\n' PrefsVersion 5 "Ref Length" 135.00000 Units 0 Langage 0 Orientation 1 \
  "Old MW position" 0 0 NbrRecents 0 -1 CheckAtStart true 0 '<' '=' >"$prefs"
: >"$work/docs/one.bef"

start_x 1280x800 wm
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="skirmora.update.info=true"

# Waits for a visible window whose title matches $1. Searched again and
# again: a window that goes while a search walks the tree ends that search
# with an X error.
wait_visible() {
  local _
  for _ in $(seq 120); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}

# The first of the game's visible windows whose title is exactly $1
# (searched by class: a dialog's title is not always where a search by name
# looks).
visible_named() {
  local w
  for w in $(xdotool search --onlyvisible --class skirmora 2>/dev/null || true); do
    if [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$1" ]]; then
      echo "$w"
      return 0
    fi
  done
  return 0
}

# Starts the tree's program and answers, as a player would, the information
# window and then the update window with Install.
play_until_install() {
  local log=$1
  shift
  "$tree/bin/skirmora" "$@" 2>"$log" &
  game=$!
  wait_visible '^Infos$' ||
    die "no information window"
  [[ -z "$(visible_named "Software Update")" ]] ||
    die "the update window came before the information window was closed"
  close_infos
  # Documents given on the command line are announced first.
  local window="" box
  for _ in $(seq 120); do
    window=$(visible_named "Software Update")
    [[ -n "$window" ]] && break
    box=$(visible_named Skirmora)
    if [[ -n "$box" ]]; then
      xdotool windowactivate --sync "$box" 2>/dev/null || true
      xdotool key Return
    fi
    sleep 0.5
  done
  [[ -n "$window" ]] || die "no update window"
  say "update window shown after the information window"
  # The game wrote its preferences (the document joined the recent files)
  # before offering the update.
  cp "$prefs" "$work/prefs-before"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.5
  xdotool key Return
}

# Case 1: N updates itself to N+1.
play_until_install "$work/n.log" "$work/docs/one.bef"
for _ in $(seq 240); do kill -0 "$game" 2>/dev/null || break; sleep 0.5; done
! kill -0 "$game" 2>/dev/null || die "version 1.0.0 did not quit for the update"
window=$(find_window 60 --limit 1 --name '^Skirmora  Version 1.0.1 \(Build 2\)') ||
  die "the updated program did not start"
running=$(xdotool getwindowpid "$window")
pids+=("$running")
[[ $(readlink "/proc/$running/exe") == "$tree/bin/skirmora" ]] || die "the new program runs from elsewhere"
after=$(version_of "$tree")
[[ "$after" == "Skirmora  Version 1.0.1 (Build 2)" ]] || die "the tree answers \"$after\""
cmp -s "$prefs" "$work/prefs-before" || die "the preferences changed across the update"
grep -qx "$work/docs/one.bef" "$prefs" || die "the recent document is gone"
# The new program removes the version it replaced once the installer is done.
for _ in $(seq 40); do
  [[ $(find "$work/inst" -mindepth 1 -maxdepth 1) == "$tree" ]] && break
  sleep 0.25
done
[[ $(find "$work/inst" -mindepth 1 -maxdepth 1) == "$tree" ]] ||
  die "left beside the tree: $(ls -a "$work/inst")"
say "updated: $before -> $after; the running program is $after (pid $running)"
kill "$running"
for _ in $(seq 40); do kill -0 "$running" 2>/dev/null || break; sleep 0.25; done

# The feed as the maintainer's tool makes it, signed by the test's key:
# `add_to_feed [prepare options]`, at the time given by $signed_at (now when
# empty).
public=$("$root/scripts/update-sign" public "$work/key.pem")
signed_at=""
add_to_feed() {
  local now=()
  [[ -z "$signed_at" ]] || now=(--now "$signed_at")
  "$builddir/bin/skirmora-feed" prepare "$feed_file" "$work/message" --public-key "$public" \
    "${now[@]}" "$@" >/dev/null &&
    "$builddir/bin/skirmora-feed" seal "$work/message" \
      "$("$root/scripts/update-sign" sign "$work/key.pem" "$work/message")" "$feed_file" \
      --public-key "$public" "${now[@]}" >/dev/null
}

# An old feed replayed after its expiry: N+1 starts without a word about
# updates, and its log says why.
cp "$feed_file" "$work/feed-current"
signed_at=$(date -u -d '-40 days' +%Y-%m-%dT%H:%M:%SZ)
add_to_feed --valid-days 30 || die "the tool refused to date the old feed"
signed_at=""
"$tree/bin/skirmora" 2>"$work/expired.log" &
game=$!
pids+=("$game")
wait_visible '^Infos$' ||
  die "no information window"
close_infos
for _ in $(seq 60); do grep -q "out of date" "$work/expired.log" && break; sleep 0.5; done
grep -q "update failed: the update feed is out of date" "$work/expired.log" ||
  die "the expired feed was not logged as out of date"
sleep 1
[[ -z "$(visible_named "Software Update")" && -z "$(visible_named Skirmora)" ]] ||
  die "a window came up for an expired feed"
say "expired feed: $(grep -m 1 -o 'update failed.*' "$work/expired.log"); no window"
kill "$game"
for _ in $(seq 40); do kill -0 "$game" 2>/dev/null || break; sleep 0.25; done
cp "$work/feed-current" "$feed_file"

# Case 2: an N+2 whose program lies about its version is refused, and the
# tree stays N+1 byte for byte.
mkdir "$work/bad"
tar -xzf "$www"/skirmora-1.0.1-linux-*.tar.gz -C "$work/bad"
badtree=$(find "$work/bad" -mindepth 1 -maxdepth 1)
printf '#!/bin/sh\necho "Skirmora  Version 9.9.9 (Build 9)"\n' >"$badtree/bin/skirmora"
bad=$www/skirmora-1.0.2-linux-$(uname -m).tar.gz
tar -czf "$bad" -C "$work/bad" "$(basename "$badtree")"
add_to_feed --title "Skirmora 1.0.2" --version 1.0.2.3 \
  --display-version 1.0.2 --url "https://127.0.0.1:$port/$(basename "$bad")" \
  --length "$(stat -c %s "$bad")" --signature "$("$root/scripts/update-sign" sign "$work/key.pem" "$bad")" ||
  die "the feed refused 1.0.2"
fingerprint() { (cd "$tree" && find . -printf '%p %y %m %s %l\n' | sort && find . -type f -exec sha256sum {} + | sort); }
fingerprint >"$work/tree-before"
play_until_install "$work/n1.log"
for _ in $(seq 240); do grep -q "installation failed" "$work/n1.log" && break; sleep 0.5; done
grep -q "installation failed" "$work/n1.log" || die "the lying version was not refused"
kill -0 "$game" 2>/dev/null || die "the program quit although the update was refused"
fingerprint >"$work/tree-after"
cmp -s "$work/tree-before" "$work/tree-after" || die "the tree changed: $(diff "$work/tree-before" "$work/tree-after" | head)"
[[ $(find "$work/inst" -mindepth 1 -maxdepth 1) == "$tree" ]] ||
  die "left beside the tree: $(ls -a "$work/inst")"
say "refused: $(grep -m 1 -o 'installation failed.*' "$work/n1.log")"
say "rollback: the tree is still $(version_of "$tree"), $(wc -l <"$work/tree-after") entries unchanged"

echo "--- the feed as scripts/release and skirmora-feed wrote it"
cat "$feed_file"
say "end-to-end update test passed"
