#!/usr/bin/env bash
# Runs the tests labelled "unprivileged" (those that file permissions, the
# settings folder or the home folder decide) as an ordinary user, so that a
# test that only passes as root cannot come back: CI runs as root.
#
#   scripts/test-unprivileged.sh BUILD_DIR [--open-checkout]
#
# As an ordinary user the tests simply run. As root they run as nobody,
# with a home, settings, cache and runtime folders of its own in a fresh
# temporary folder. nobody must be able to reach the checkout and the
# build: --open-checkout (for CI, on a clean clone) lets everyone enter the
# folders above the checkout and read it, where they do not yet.
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR [--open-checkout]}" && pwd)
open_checkout=${2:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-2}

if [ "$(id -u)" -ne 0 ]; then
  exec ctest --test-dir "$build" -L unprivileged --output-on-failure -j"$jobs"
fi

user=nobody
as_user=(setpriv --reuid="$user" --regid=nogroup --clear-groups)
reachable() {
  "${as_user[@]}" test -r "$source_dir/README.md" -a -x "$build/tests" -a -r "$build/CTestTestfile.cmake"
}
if ! reachable; then
  if [ "$open_checkout" != "--open-checkout" ]; then
    echo "$user cannot read $source_dir or $build." >&2
    echo "Run this as an ordinary user, put the checkout where others may enter it," >&2
    echo "or pass --open-checkout to let everyone enter and read it." >&2
    exit 2
  fi
  # Enter (not list) each folder above the checkout that others may not
  # enter yet; read the checkout.
  folder=$source_dir
  while [ "$folder" != / ]; do
    folder=$(dirname "$folder")
    mode=$(stat -c %A "$folder")
    case ${mode:9:1} in x|t) ;; *) chmod o+x "$folder" ;; esac
  done
  chmod -R o+rX "$source_dir"
  case "$build" in "$source_dir"/*) ;; *) chmod -R o+rX "$build" ;; esac
  reachable || { echo "$user still cannot read $build" >&2; exit 2; }
fi

# CTest keeps its log beside the tests it is pointed at; nobody may not
# write in the build, so it is pointed at a folder of its own that takes the
# build's tests in.
home=$(mktemp -d /tmp/quorlex-unprivileged.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime" "$home/ctest"
printf 'subdirs("%s")\n' "$build" > "$home/ctest/CTestTestfile.cmake"
chown -R "$user" "$home"
chmod 700 "$home/runtime"
chmod 755 "$home"
cd "$home"
"${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
  XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" TMPDIR=/tmp USER="$user" LOGNAME="$user" \
  ctest --test-dir "$home/ctest" -L unprivileged --output-on-failure -j"$jobs"
