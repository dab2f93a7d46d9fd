#!/usr/bin/env python3
"""The portable program folder as a user gets it (run it under xvfb-run).

Installs the build into a scratch folder and makes the tarball with cpack;
both hold exactly the program folder's files, with a divet.dat naming the
default language, and installing again keeps the divet.dat that is there.
Unpacks the tarball into a folder whose name has a space, quotes, a dollar
sign and a backslash, and starts the program from another working folder:
on its first start the sura list lists the 114 suras (End picks the last,
and the reader's title names sura 114 from the source data) under the
default language, and closing a window ends the program with exit status 0.
Without divet.dat it starts with no language and creates the file empty.
Unpacking the tarball over the folder as the README says keeps the user's
divet.dat. Started again through a link with English remembered, it reads
its data pack from the unpacked folder. Last, install-desktop-entry.sh
writes an entry whose Exec, Path and Icon lead back to that folder.

Usage: bundle_test.py BUILD_DIR CMAKE CPACK SOURCE_DIR DEFAULT_LANGUAGE
"""

import json
import os
import subprocess
import sys
import tarfile
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks, Screen, wait_for  # noqa: E402

BUNDLE = {"divet", "divette.mdb", "sureler.dat", "divet.dat", "divet.png",
          "install-desktop-entry.sh", "README.txt", "LICENSE", "CC-BY-SA-4.0.txt"}
EXECUTABLES = {"divet", "install-desktop-entry.sh"}
TURKISH_SETTING = b"\x05\x00Divet"
ENGLISH_SETTING = b"\x05\x00Dovet"
# The default language: its settings file, and the titles of the sura list
# and the reader on a first start.
DEFAULTS = {"Turkish": (TURKISH_SETTING, "Sureler", "Divet", "tr"),
            "English": (ENGLISH_SETTING, "Sura", "Dovet", "en")}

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


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run_program(command, cwd, titles, close_title, act=None):
    """Starts the program, waits for windows with these titles, lets act(pid,
    title -> window) work on them, closes the one titled close_title from
    outside and returns the exit status."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    divet = subprocess.Popen([command], cwd=cwd, env=env)
    try:
        shown = wait_for(lambda: (lambda w: w if [t for t, _ in w] == sorted(titles) else None)(
            program_windows(divet.pid)))
        if not check(shown is not None, f"the windows {sorted(titles)} appear"):
            return None
        if act:
            act(divet.pid, dict(shown))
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


def check_install(build, cmake, scratch, default_setting):
    installed = os.path.join(scratch, "installed")

    def install():
        subprocess.run([cmake, "--install", build, "--prefix", installed], check=True,
                       stdout=subprocess.DEVNULL)

    install()
    check(files_in(installed) == BUNDLE, f"cmake --install gives exactly {sorted(BUNDLE)}")
    check(all(os.access(os.path.join(installed, f), os.X_OK) for f in EXECUTABLES),
          "the program and the desktop-entry script are executable")
    setting = os.path.join(installed, "divet.dat")
    check(read(setting) == default_setting, f"the installed divet.dat holds {default_setting!r}")
    chosen = b"\x05\x00Xovet tail"
    with open(setting, "wb") as f:
        f.write(chosen)
    install()
    check(read(setting) == chosen, "installing again keeps the divet.dat that is there")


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


def last_sura_caption(source, title_word, language):
    """The reader's title for sura 114, from the quran-json package."""
    with open(os.path.join(source, "node_modules", "quran-json", "dist", f"quran_{language}.json"),
              encoding="utf-8") as f:
        sura = json.load(f)[113]
    return f"{title_word} - {sura['translation'].strip(' ')}- {sura['total_verses']}"


def pick_last_sura(expected_title):
    def act(pid, shown):
        list_title = [t for t in shown if t != expected_title.split(" - ")[0]][0]
        Screen().press(shown[list_title], "End")
        check(wait_for(lambda: expected_title in dict(program_windows(pid))) is not None,
              f"End in the sura list picks its last row, and the reader reads '{expected_title}'")
    return act


def unpack(tarball, folder):
    """The README's command, which keeps a divet.dat already in the folder."""
    subprocess.run(["tar", "-xzf", tarball, "-C", folder, "--strip-components=1",
                    "--exclude=divet.dat"], check=True)


def check_update_keeps_setting(tarball, folder):
    readme = os.path.join(folder, "README.txt")
    shipped_readme = read(readme)
    with open(readme, "wb") as f:
        f.write(b"an older README")
    unpack(tarball, folder)
    check(read(os.path.join(folder, "divet.dat")) == ENGLISH_SETTING
          and read(readme) == shipped_readme,
          "unpacking the tarball over the folder renews its files and keeps the user's divet.dat")


def check_unpacked_program(tarball, scratch, source, default_language):
    default_setting, list_title, title_word, language = DEFAULTS[default_language]
    unpacked = os.path.join(scratch, 'my "own" $pro\\grams')
    os.makedirs(unpacked)
    subprocess.run(["tar", "-xzf", tarball, "-C", unpacked], check=True)
    folder = os.path.join(unpacked, os.listdir(unpacked)[0])
    elsewhere = os.path.join(scratch, "elsewhere")
    os.makedirs(elsewhere)
    setting = os.path.join(folder, "divet.dat")
    program = os.path.join(folder, "divet")

    status = run_program(program, elsewhere, [list_title, title_word], list_title,
                         pick_last_sura(last_sura_caption(source, title_word, language)))
    check(status == 0, f"closing a main window ends the unpacked program with status 0 (got {status})")
    check(read(setting) == default_setting, "divet.dat still names the default language")
    check(files_in(folder) == BUNDLE and not os.listdir(elsewhere),
          "nothing else is written, in the program folder or the working folder")

    os.remove(setting)
    status = run_program(program, elsewhere, ["Divet", "Divet"], "Divet")
    check(status == 0, f"without divet.dat: no language, status 0 (got {status})")
    check(read(setting) == b"", "without divet.dat: the program creates it empty")

    with open(setting, "wb") as f:
        f.write(ENGLISH_SETTING)
    check_update_keeps_setting(tarball, folder)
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


def main(build, cmake, cpack, source, default_language):
    with tempfile.TemporaryDirectory() as scratch:
        check_install(build, cmake, scratch, DEFAULTS[default_language][0])
        tarball = make_tarball(build, cpack, scratch)
        if tarball:
            with tarfile.open(tarball) as archive:
                member = [m for m in archive.getmembers() if m.name.endswith("/divet.dat")][0]
                check(archive.extractfile(member).read() == DEFAULTS[default_language][0],
                      "the tarball's divet.dat names the default language")
            folder = check_unpacked_program(tarball, scratch, source, default_language)
            check_desktop_entry(folder, scratch)
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
