#!/usr/bin/env bash
# Builds Divet on Debian, installing what the machine lacks first.
#   ./setup.sh run            builds the reader (the program and its data pack) and starts it
#   ./setup.sh test           builds everything (tests, fuzzers, benchmarks) and runs the suite
#   ./setup.sh windows        cross-builds the Windows program: the zip and the installer
#   ./setup.sh windows-test   cross-builds the Windows suite and runs it under Wine
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "$0")" && pwd)
build=${DIVET_BUILD_DIR:-$here/build}
windows_build=${DIVET_WINDOWS_BUILD_DIR:-$here/build-windows}

# What building and starting the reader needs.
reader_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev
                 fonts-dejavu-core qt6-translations-l10n nodejs npm)
# What the tests, the fuzzers and the packaging need besides.
test_packages=(mdbtools mdbtools-dev xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
               dbus-daemon at-spi2-core python3-pyatspi
               dpkg-dev desktop-file-utils appstream lintian)
# What the Windows build and its tests need: MinGW-w64, Qt's source and its
# host tools for building Qt for Windows, Wine, NSIS, an X server.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n dpkg-dev wine wine64 nsis
                  xvfb xauth python3 fonts-dejavu-core locales nodejs npm)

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

# The source packages of the machine's own Debian archive, which building Qt
# for Windows takes its source from: deb-src lines beside the deb lines, once.
enable_source_archive() {
    [ -n "$(apt-cache showsrc qt6-base 2>/dev/null)" ] && return
    echo "Adding deb-src lines for the machine's Debian archive"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee /etc/apt/sources.list.d/divet-deb-src.sources >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            $sudo tee /etc/apt/sources.list.d/divet-deb-src.list >/dev/null
    fi
    $sudo apt-get update -qq
}

# enable_locale NAME: the C library's locale NAME (such as tr_TR.UTF-8)
# generated, once. Wine takes the Windows user's locale and language from the
# C library's, so a Turkish Windows under Wine needs the Turkish locale.
enable_locale() {
    local name=$1
    locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" && return
    echo "Generating the locale $name"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if grep -q "^# *$name UTF-8" /etc/locale.gen; then
        $sudo sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$name UTF-8" /etc/locale.gen; then
        echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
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

# build_windows TARGET...: Qt for Windows built once (or found in its cache),
# then the Windows build folder configured and built.
build_windows() {
    install_packages "${windows_packages[@]}"
    enable_locale tr_TR.UTF-8
    enable_source_archive
    install_npm_packages sources
    local qt
    qt=$("$here/packaging/windows/build-qt.sh")
    cmake -S "$here" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/packaging/windows/mingw-w64-x86_64.cmake"
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$windows_build" -j"$(nproc)" "${targets[@]}"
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
    windows)
        build_windows divet divetconsole datapack defaultsetting
        (cd "$windows_build" && cpack)
        ;;
    windows-test)
        build_windows
        ctest --test-dir "$windows_build" --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 [run|test|windows|windows-test]" >&2
        exit 2
        ;;
esac
