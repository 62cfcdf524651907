#!/bin/sh
# Installs whichever of the Debian packages in packages.txt are missing.
set -e

fail() {
  echo "error: $1" >&2
  exit 1
}

command -v dpkg-query >/dev/null || fail "this project builds on Debian 12"
wanted=$(sed 's/#.*//' "$(dirname "$0")/packages.txt")
if [ -n "$DISPLAY$WAYLAND_DISPLAY" ]; then
  wanted="$wanted qemu-system-gui"
fi

installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
missing=$(printf '%s\n' $wanted | grep -vxF "$installed" | xargs)
[ -n "$missing" ] || exit 0

echo "Installing $missing"
as_root=
[ "$(id -u)" = 0 ] || as_root=sudo
$as_root apt-get update -q || echo "warning: some package lists could not be updated" >&2
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends $missing ||
  fail "could not install $missing"
