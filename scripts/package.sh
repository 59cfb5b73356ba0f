#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (a release without tests, in build-deb) and
# checks it: its control fields and files, lintian (no error, no warning),
# the AppStream metainfo, the desktop entry and the manual pages.
# Usage: scripts/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPENWICK_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
rm -f "$build"/penwick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/penwick_*.deb)
deb=${debs[0]}
echo "== $deb"
dpkg-deb -I "$deb"

status=0
fail() { echo "FAILED: $*" >&2; status=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libqt6svg6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/penwick usr/bin/penwick-spell \
    usr/share/penwick/Dictionary.db usr/share/penwick/WordFrequency.txt usr/share/penwick/Abbreviations.txt \
    usr/share/applications/penwick.desktop usr/share/metainfo/org.penwick.Penwick.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/penwick.svg \
    usr/share/icons/hicolor/{16x16,24x24,32x32,48x48}/apps/penwick.png \
    usr/share/man/man1/penwick.1.gz usr/share/man/man1/penwick-spell.1.gz \
    usr/share/doc/penwick/copyright usr/share/doc/penwick/changelog.gz; do
    grep -qx "\./$file" <<<"$contents" || fail "$file missing from the package"
done
if grep -Eq '/(tst_|bench_|fuzz_)' <<<"$contents"; then fail "a test program is in the package"; fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
echo "== lintian"
lintianStatus=0
lintianOutput=$(lintian --fail-on error,warning --info "$deb" 2>&1) || lintianStatus=$?
grep -v 'running with root privileges' <<<"$lintianOutput" || true
[ "$lintianStatus" -eq 0 ] || fail "lintian (status $lintianStatus)"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml || fail appstream
echo "== desktop-file-validate"
desktop-file-validate "$unpacked"/usr/share/applications/penwick.desktop || fail "desktop entry"
echo "== manual pages"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
for size in 16 24 32 48; do
    png="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/penwick.png"
    file "$png" | grep -q "$size x $size" || fail "icon $size is $(file -b "$png")"
done
if [ "$status" -eq 0 ]; then echo "The package passed its checks."; fi
exit "$status"
