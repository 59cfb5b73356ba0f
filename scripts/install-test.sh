#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built .deb in a fresh Debian 12 made by debootstrap, as a user
# would (apt install ./penwick_*.deb), and runs the installed programs there.
# Needs root. Usage: scripts/install-test.sh PACKAGE.deb [CHROOT_DIR]
# The chroot is kept when CHROOT_DIR is given (a second run reuses it).
set -euo pipefail
deb=$(realpath "$1")
root=${2:-}
keep=1
if [ -z "$root" ]; then root=$(mktemp -d /var/tmp/penwick-chroot.XXXXXX); keep=0; fi
cleanup() {
    for m in proc dev/pts dev; do umount "$root/$m" 2>/dev/null || true; done
    if [ "$keep" -eq 0 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT
if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    bash -euo pipefail -c "
apt-get update -qq
apt-get install -y -qq ./tmp/$name man-db >/dev/null
echo '== installed'
dpkg -s penwick | grep -E '^(Status|Version|Depends):'
echo '== penwick --version'
penwick --version
echo '== penwick-spell on a file'
printf 'This sentense is rong.\n' > /tmp/sample.txt
mkdir -p /tmp/home && export HOME=/tmp/home XDG_DATA_HOME=/tmp/home/data
set +e; penwick-spell check /tmp/sample.txt; status=\$?; set -e
test \$status -eq 1
echo '== the user dictionary made at first use, with the copy it was made from'
cmp /usr/share/penwick/Dictionary.db \$XDG_DATA_HOME/Penwick/Dictionary.db
cmp /usr/share/penwick/Dictionary.db \$XDG_DATA_HOME/Penwick/Dictionary.db.seed
echo '== the window, offscreen'
set +e; QT_QPA_PLATFORM=offscreen timeout 5 penwick /tmp/sample.txt; status=\$?; set -e
test \$status -eq 124  # still running when stopped: it started
grep -q 'href=.file:///tmp/sample.txt.' \$XDG_DATA_HOME/recently-used.xbel
echo '== plug-ins the package depends on'
test -f /usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqsvg.so
test -f /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so
echo '== manual pages'
man -P cat penwick | head -3
man -P cat penwick-spell | head -3
echo '== removal'
apt-get purge -y -qq penwick >/dev/null
test ! -e /usr/bin/penwick
echo 'install test passed'
"
