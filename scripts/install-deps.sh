#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything Penwick needs to build, test and benchmark on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    cmake g++ make ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins libgl-dev libqt6svg6 \
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
    libbenchmark-dev zlib1g-dev libxcb1-dev \
    clang libclang-rt-14-dev \
    xvfb xauth xdotool x11-apps x11-utils openbox imagemagick librsvg2-bin poppler-utils xclip e2fsprogs \
    fonts-dejavu fonts-liberation fonts-urw-base35 \
    wamerican wamerican-huge wamerican-insane wamerican-small debian-faq hunspell aspell aspell-en hyperfine time python3 \
    dpkg-dev file lintian appstream desktop-file-utils man-db groff-base debootstrap \
    wamerican-large scowl codespell developers-reference harden-doc python3.11-doc \
    debian-policy maint-guide \
    >/dev/null
# Test packages: Emacs runs penwick-spell as its ispell in tests/cli/emacs_client.sh.
$SUDO apt-get install -y -qq --no-install-recommends emacs-nox >/dev/null
