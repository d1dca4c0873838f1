#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up a Debian 12 machine for Tirvald, build it, then run the program or the tests.
#   scripts/dev.sh run    build and open the demo test
#   scripts/dev.sh test   build and run every test, lint the package, run the core under Wine
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-xkb-utils x11-utils x11-apps openbox wmctrl
    dbus at-spi2-core python3-pyatspi
    scdoc librsvg2-bin desktop-file-utils dpkg-dev file
    python3 python3-numpy
    appstream lintian
    g++-mingw-w64-x86-64-posix wine64 googletest
    sshfs openssh-server fuse3 acl
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake --preset default
    cmake --build --preset default
}

case "${1:-}" in
run)
    install_missing
    build
    # The demo test, packed from examples/ by the build; its report is written beside it.
    demo=build/default/examples/demo.tst
    [ -f "$demo" ] || { echo "No packed demo test at $demo (the authoring tool packs it)." >&2; exit 1; }
    cd "$(dirname "$demo")"
    exec ../src/app/tirvald demo.tst
    ;;
test)
    install_missing
    build
    # The Debian package first: the default suite runs lintian on it.
    cmake --workflow --preset package
    ctest --preset default
    # The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
    # run of every fuzz target.
    for preset in sanitize fuzz; do
        cmake --preset "$preset"
        cmake --build --preset "$preset"
        ctest --preset "$preset"
    done
    # The core and its tests built for Windows and run under Wine; each suite is one CTest test,
    # so the number of cases comes from the suites' own summaries.
    cmake --workflow --preset windows-core
    echo "Cases run under Wine:"
    grep -h -E '^\[  (PASSED|SKIPPED) +\] [0-9]+ test' build/windows-core/Testing/Temporary/LastTest.log
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
