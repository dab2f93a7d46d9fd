#!/usr/bin/env bash
# Builds Divet on Debian, installing what the machine lacks first.
#   ./setup.sh run    builds the reader (the program and its data pack) and starts it
#   ./setup.sh test   builds everything (tests, fuzzers, benchmarks) and runs the suite
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")" && pwd)
build=${DIVET_BUILD_DIR:-$here/build}

# What building and starting the reader needs.
reader_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev mdbtools-dev
                 fonts-dejavu-core nodejs npm)
# What the tests, the fuzzers and the packaging need besides.
test_packages=(mdbtools xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
               dbus-daemon at-spi2-core python3-pyatspi
               dpkg-dev desktop-file-utils appstream lintian)

# install_packages PACKAGE...: the Debian packages of the list that are missing.
install_packages() {
    local missing=()
    for p in "$@"; do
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

# install_npm_packages all|sources: the pinned npm packages, all of them or
# only the texts the data pack is made from. npm ci starts node_modules
# afresh, so it runs only when the lock file is newer than the last install
# or a package this mode needs is missing.
install_npm_packages() {
    local needed=(quran-json) options=()
    if [ "$1" = all ]; then needed+=(mdb-reader); else options+=(--omit=dev); fi
    local last_install=$here/node_modules/.package-lock.json
    local current=yes
    [ -f "$last_install" ] && [ "$last_install" -nt "$here/package-lock.json" ] || current=no
    for p in "${needed[@]}"; do [ -d "$here/node_modules/$p" ] || current=no; done
    [ $current = yes ] && return
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error "${options[@]}")
}

# build TARGET...: configures the build folder and builds the targets named,
# or everything when none is.
build() {
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j"$(nproc)" "${targets[@]}"
}

case "$mode" in
    run)
        install_packages "${reader_packages[@]}"
        install_npm_packages sources
        build divet datapack
        exec "$build/divet"
        ;;
    test)
        install_packages "${reader_packages[@]}" "${test_packages[@]}"
        install_npm_packages all
        build
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 [run|test]" >&2
        exit 2
        ;;
esac
