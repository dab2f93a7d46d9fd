#!/usr/bin/env bash
# Builds Qt for Windows from Debian's own qt6-base source (the version the
# Linux build uses) with MinGW-w64, once, into a cache folder outside any
# build tree; a later run finds it there and does nothing. Prints the folder.
#
#   packaging/windows/build-qt.sh            # build or reuse, print the prefix
#   packaging/windows/build-qt.sh --cached   # print it if it is built, else fail
#   DIVET_WINDOWS_QT=/some/folder ...        # another prefix
#   DIVET_WINDOWS_QT_CACHE=/some/folder ...  # another cache folder for it
#   DIVET_WINDOWS_QT_ARCHIVE=qt.tar.xz ...   # seed the cache from an archive
#
# The archive is one that this script's prefix was packed into, from inside
# the cache folder (tar -cJf qt-6.4.2-mingw64.tar.xz qt-6.4.2-mingw64): it is
# used only when it holds a finished prefix (its .complete marker) of this
# Qt version for Windows, and it is unpacked beside the prefix first, so that
# a bad archive leaves nothing behind.
#
# Only what the program uses is built: Core, Gui, Widgets and Test, with the
# libraries Qt brings along (zlib, PCRE2, HarfBuzz, FreeType, PNG, JPEG).
# MinGW's runtime libraries go into Qt's bin folder beside Qt's own.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
version=6.4.2
cache=${DIVET_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/divet}
prefix=${DIVET_WINDOWS_QT:-$cache/qt-$version-mingw64}
work=$cache/qt-$version-work

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ "${1:-}" != --cached ] || exit 1

# seed_from_archive ARCHIVE: the prefix, unpacked from the archive and checked.
unpacked=
seed_from_archive() {
    local archive=$1
    refuse() {
        echo "build-qt.sh: $archive is refused: $1" >&2
        exit 1
    }
    [ -f "$archive" ] || refuse "there is no such file"
    local parent
    parent=$(dirname "$prefix")
    mkdir -p "$parent"
    unpacked=$(mktemp -d "$parent/.qt-$version-unpacking.XXXXXX")
    trap 'rm -rf "$unpacked"' EXIT
    echo "Unpacking Qt for Windows from $archive" >&2
    tar -xf "$archive" -C "$unpacked" || refuse "it does not unpack"
    local found=$unpacked/qt-$version-mingw64
    [ -f "$found/.complete" ] || refuse "it holds no finished qt-$version-mingw64 (no .complete marker)"
    grep -qs "set(PACKAGE_VERSION \"$version\")" "$found/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake" ||
        refuse "its Qt is not version $version"
    [ -f "$found/bin/Qt6Core.dll" ] || refuse "its Qt is not built for Windows"
    rm -rf "$prefix"
    mv "$found" "$prefix"
}

if [ -n "${DIVET_WINDOWS_QT_ARCHIVE:-}" ]; then
    seed_from_archive "$DIVET_WINDOWS_QT_ARCHIVE"
    echo "$prefix"
    exit 0
fi

mkdir -p "$work"
cd "$work"
if [ ! -d source ]; then
    # apt-get source needs the deb-src line of the machine's own archive.
    apt-get source --download-only "qt6-base=$version+dfsg-10" >&2
    rm -rf source.partial
    dpkg-source --no-check -x qt6-base_$version*.dsc source.partial >&2
    mv source.partial source
fi

cmake -S source -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_freetype=ON -DFEATURE_zstd=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON -DFEATURE_gif=OFF \
    -DFEATURE_opengl_dynamic=ON >&2
cmake --build build >&2
rm -rf "$prefix"
cmake --install build >&2
# MinGW's own libraries beside Qt's, so that one folder on a program's
# search path (or beside it) holds everything a Qt program needs.
for library in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$library)" "$prefix/bin/"
done
touch "$prefix/.complete"
echo "$prefix"
