#!/usr/bin/env bash
# Builds Divet on Debian and then starts it (./setup.sh run) or runs the
# whole test suite (./setup.sh test). Installs what the machine lacks first.
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")" && pwd)
build=${DIVET_BUILD_DIR:-$here/build}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev mdbtools mdbtools-dev
          fonts-dejavu-core nodejs npm xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
          dbus-daemon at-spi2-core python3-pyatspi
          dpkg-dev desktop-file-utils appstream lintian)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    # A node from elsewhere (e.g. nvm) serves as well as Debian's.
    if command -v node >/dev/null && command -v npm >/dev/null; then
        local kept=()
        for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || kept+=("$p"); done
        missing=("${kept[@]}")
    fi
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_all() {
    install_missing
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j"$(nproc)"
}

case "$mode" in
    run)
        build_all
        exec "$build/divet"
        ;;
    test)
        build_all
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 [run|test]" >&2
        exit 2
        ;;
esac
