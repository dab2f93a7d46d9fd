#!/usr/bin/env python3
"""The portable program folder as a user gets it (run it under xvfb-run).

Installs the build into a scratch folder and makes the tarball with cpack;
both hold exactly the program folder's files. Unpacks the tarball into a
folder whose name has a space, quotes, a dollar sign and a backslash, and
starts the program from another working folder: both windows appear,
closing one ends the program with exit status 0, and divet.dat is created
beside the program.
Started again through a link with English remembered, it reads its data pack
from the unpacked folder. Last, install-desktop-entry.sh writes an entry
whose Exec, Path and Icon lead back to that folder.

Usage: bundle_test.py BUILD_DIR CMAKE CPACK
"""

import os
import subprocess
import sys
import tarfile
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks, Screen, wait_for  # noqa: E402

BUNDLE = {"divet", "divette.mdb", "sureler.dat", "divet.png", "install-desktop-entry.sh",
          "README.txt", "CC-BY-SA-4.0.txt"}
EXECUTABLES = {"divet", "install-desktop-entry.sh"}
ENGLISH_SETTING = b"\x05\x00Dovet"

check = Checks()


def files_in(folder):
    found = set()
    for top, _, names in os.walk(folder):
        found |= {os.path.relpath(os.path.join(top, name), folder) for name in names}
    return found


def program_windows(pid):
    """(title, window) of every visible window of the process, by title."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    titles = [subprocess.run(["xdotool", "getwindowname", w], capture_output=True,
                             text=True).stdout.strip() for w in found]
    return sorted(zip(titles, (int(w) for w in found)))


def run_program(command, cwd, titles, close_title):
    """Starts the program, waits for windows with these titles, closes the
    one titled close_title from outside and returns the exit status."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    divet = subprocess.Popen([command], cwd=cwd, env=env)
    try:
        shown = wait_for(lambda: (lambda w: w if [t for t, _ in w] == sorted(titles) else None)(
            program_windows(divet.pid)))
        if not check(shown is not None, f"the windows {sorted(titles)} appear"):
            return None
        Screen().close(dict(shown)[close_title])
        try:
            return divet.wait(timeout=20)
        except subprocess.TimeoutExpired:
            return None
    finally:
        if divet.poll() is None:
            divet.kill()
            divet.wait()


def desktop_string(value):
    """A string value as the desktop entry rules read it; ValueError if they refuse it."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\":
            if value[i + 1:i + 2] not in escapes:
                raise ValueError(f"unknown escape in {value!r}")
            out.append(escapes[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_arguments(value):
    """An Exec value split as the desktop entry rules say; ValueError if they refuse it."""
    text = desktop_string(value)
    arguments, current, quoted, i = [], None, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
            current = (current or "") + text[i + 1]
            i += 1
        elif quoted and c in "`$\\":
            raise ValueError(f"unescaped {c!r} inside quotes in {value!r}")
        elif c == '"':
            quoted = not quoted
            current = current or ""
        elif c == " " and not quoted:
            if current is not None:
                arguments.append(current)
            current = None
        else:
            current = (current or "") + c
        i += 1
    if quoted:
        raise ValueError(f"unclosed quote in {value!r}")
    if current is not None:
        arguments.append(current)
    return [a.replace("%%", "%") for a in arguments]


def check_install(build, cmake, scratch):
    installed = os.path.join(scratch, "installed")
    subprocess.run([cmake, "--install", build, "--prefix", installed], check=True,
                   stdout=subprocess.DEVNULL)
    check(files_in(installed) == BUNDLE, f"cmake --install gives exactly {sorted(BUNDLE)}")
    check(all(os.access(os.path.join(installed, f), os.X_OK) for f in EXECUTABLES),
          "the program and the desktop-entry script are executable")


def make_tarball(build, cpack, scratch):
    packages = os.path.join(scratch, "packages")
    subprocess.run([cpack, "-G", "TGZ", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", packages], check=True, stdout=subprocess.DEVNULL)
    tarballs = [f for f in os.listdir(packages) if f.endswith(".tar.gz")]
    if not check(len(tarballs) == 1, "cpack makes one .tar.gz"):
        return None
    tarball = os.path.join(packages, tarballs[0])
    with tarfile.open(tarball) as archive:
        members = [m for m in archive.getmembers() if m.isfile()]
        tops = {m.name.split("/")[0] for m in members}
        inside = {m.name.split("/", 1)[1] for m in members}
        modes = {m.name.split("/", 1)[1]: m.mode for m in members}
    check(len(tops) == 1, f"the tarball holds one folder (got {sorted(tops)})")
    check(inside == BUNDLE, f"the tarball's folder holds exactly {sorted(BUNDLE)} (got {sorted(inside)})")
    check(all(modes.get(f, 0) & 0o111 for f in EXECUTABLES), "the tarball keeps the executable bits")
    return tarball


def check_unpacked_program(tarball, scratch):
    unpacked = os.path.join(scratch, 'my "own" $pro\\grams')
    os.makedirs(unpacked)
    subprocess.run(["tar", "-xzf", tarball, "-C", unpacked], check=True)
    folder = os.path.join(unpacked, os.listdir(unpacked)[0])
    elsewhere = os.path.join(scratch, "elsewhere")
    os.makedirs(elsewhere)
    setting = os.path.join(folder, "divet.dat")

    status = run_program(os.path.join(folder, "divet"), elsewhere, ["Divet", "Divet"], "Divet")
    check(status == 0, f"closing a main window ends the unpacked program with status 0 (got {status})")
    check(os.path.isfile(setting), "divet.dat is created beside the unpacked program")
    check(files_in(folder) == BUNDLE | {"divet.dat"} and not os.listdir(elsewhere),
          "nothing else is written, in the program folder or the working folder")

    with open(setting, "wb") as f:
        f.write(ENGLISH_SETTING)
    link = os.path.join(scratch, "bin", "divet")
    os.makedirs(os.path.dirname(link))
    os.symlink(os.path.join(folder, "divet"), link)
    status = run_program(link, elsewhere, ["Sura", "Dovet"], "Sura")
    check(status == 0, f"started through a link, English from the data pack, status 0 (got {status})")
    with open(setting, "rb") as f:
        check(f.read() == ENGLISH_SETTING, "the link run kept its setting in the unpacked folder")
    return folder


def check_desktop_entry(folder, scratch):
    data_home = os.path.join(scratch, "data")
    subprocess.run([os.path.join(folder, "install-desktop-entry.sh")], check=True,
                   env=dict(os.environ, XDG_DATA_HOME=data_home), stdout=subprocess.DEVNULL)
    with open(os.path.join(data_home, "applications", "divet.desktop"), encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)

    def read(parse, key):
        try:
            return parse(entry.get(key, ""))
        except ValueError as error:
            return str(error)

    check(read(exec_arguments, "Exec") == [os.path.join(folder, "divet")],
          f"the entry's Exec runs the unpacked program (Exec={entry.get('Exec')})")
    check(read(desktop_string, "Path") == folder, "the entry's Path is the unpacked folder")
    check(read(desktop_string, "Icon") == os.path.join(folder, "divet.png"),
          "the entry's Icon is the unpacked icon")


def main(build, cmake, cpack):
    with tempfile.TemporaryDirectory() as scratch:
        check_install(build, cmake, scratch)
        tarball = make_tarball(build, cpack, scratch)
        if tarball:
            folder = check_unpacked_program(tarball, scratch)
            check_desktop_entry(folder, scratch)
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
