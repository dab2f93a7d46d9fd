#!/usr/bin/env python3
"""packaging/windows/build-qt.sh seeding its cache from an archive
(DIVET_WINDOWS_QT_ARCHIVE), on small archives of the shape the script's own
prefix packs into: the folder qt-6.4.2-mingw64 with its .complete marker,
Qt's version file and Qt6Core.dll.

A good archive becomes the prefix, and the script prints it and builds
nothing. An archive that is missing, no archive at all, or one without the
marker, of another Qt version or without the Windows libraries is refused
with a message naming it and exit status 1, and leaves nothing in the cache.
A prefix already complete is used as it is, whatever the archive.

Usage: buildqt_test.py SOURCE_DIR
"""

import io
import os
import subprocess
import sys
import tarfile
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks  # noqa: E402

TOP = "qt-6.4.2-mingw64"
VERSION_FILE = "lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake"
GOOD = {".complete": "", VERSION_FILE: 'set(PACKAGE_VERSION "6.4.2")\n', "bin/Qt6Core.dll": "MZ"}


def make_archive(path, files, top=TOP):
    with tarfile.open(path, "w:xz") as archive:
        for name, text in files.items():
            data = text.encode()
            member = tarfile.TarInfo(f"{top}/{name}")
            member.size = len(data)
            archive.addfile(member, io.BytesIO(data))


def main(source):
    check = Checks()
    script = os.path.join(source, "packaging", "windows", "build-qt.sh")
    with tempfile.TemporaryDirectory() as scratch:
        def run(cache, archive):
            env = {k: v for k, v in os.environ.items() if not k.startswith("DIVET_WINDOWS_QT")}
            env.update(DIVET_WINDOWS_QT_CACHE=cache, DIVET_WINDOWS_QT_ARCHIVE=archive)
            done = subprocess.run([script], env=env, capture_output=True, text=True, timeout=60)
            return done.returncode, done.stdout, done.stderr

        not_tar = os.path.join(scratch, "not-an-archive.tar.xz")
        with open(not_tar, "w") as f:
            f.write("not an archive\n")
        refused = [("a missing archive", os.path.join(scratch, "missing.tar.xz")),
                   ("a file that is no archive", not_tar)]
        for named, files, top in (
                ("an archive without the .complete marker", {k: v for k, v in GOOD.items() if k != ".complete"}, TOP),
                ("an archive of another Qt version", dict(GOOD, **{VERSION_FILE: 'set(PACKAGE_VERSION "6.5.0")\n'}), TOP),
                ("an archive of a Qt not for Windows", {k: v for k, v in GOOD.items() if not k.endswith(".dll")}, TOP),
                ("an archive of another folder", GOOD, "qt-6.4.2-linux")):
            path = os.path.join(scratch, f"{len(refused)}.tar.xz")
            make_archive(path, files, top)
            refused.append((named, path))

        for number, (named, archive) in enumerate(refused):
            cache = os.path.join(scratch, f"cache-{number}")
            status, out, err = run(cache, archive)
            check(status == 1 and not out and archive in err and "refused" in err,
                  f"{named} is refused with a message and status 1 (got {status}, {out!r}, {err!r})")
            left = os.listdir(cache) if os.path.isdir(cache) else []
            check(not left, f"and leaves nothing in the cache (got {left})")

        good = os.path.join(scratch, "good.tar.xz")
        make_archive(good, GOOD)
        cache = os.path.join(scratch, "cache-good")
        prefix = os.path.join(cache, TOP)
        status, out, err = run(cache, good)
        check((status, out) == (0, prefix + "\n"), f"a good archive seeds the cache (got {status}, {out!r}, {err!r})")
        found = sorted(os.path.relpath(os.path.join(top, n), prefix) for top, _, names in os.walk(prefix)
                       for n in names)
        check(found == sorted(GOOD) and os.listdir(cache) == [TOP],
              f"the prefix holds the archive's files and nothing is left beside it (got {found}, "
              f"{os.listdir(cache)})")
        status, out, _ = run(cache, refused[2][1])  # the one without a marker
        check((status, out) == (0, prefix + "\n"), "a complete prefix is used as it is, whatever the archive")
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
