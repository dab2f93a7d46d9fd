#!/usr/bin/env python3
"""The Windows zip and installer as a user gets them, under Wine (run it
under xvfb-run).

Makes both with cpack. The zip holds one folder with exactly the program,
its data pack, the shipped divet.dat, the Qt and MinGW libraries and plugins
and the texts; unpacked into a folder whose name has spaces and Turkish
letters, the program keeps its language setting beside itself.

The installer installs silently (/S) into a fresh Wine prefix: the program
folder in Program Files, a Start-menu entry, an uninstaller listed among the
system's programs. The installed program shows the sura list "Sureler" with
the 114 names of the source data (each chosen in turn, the reader's title
names it) and the reader; switching to English keeps the setting in the
user's application-data folder and leaves the program folder as installed.
The uninstaller, silent too, takes the folder, the Start-menu entry and the
listing away and leaves the user's setting.

Usage: windowspackage_test.py BUILD_DIR CPACK SOURCE_DIR DEFAULT_LANGUAGE
"""

import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks, Screen, wait_for  # noqa: E402

PROGRAM_FILES = {"divet.exe", "divette.mdb", "sureler.dat", "divet.dat", "README.txt", "LICENSE",
                 "CC-BY-SA-4.0.txt", "Qt-LGPL-3.0.txt", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                 "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
                 "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
                 "imageformats/qjpeg.dll", "imageformats/qico.dll"}
SETTINGS = {"Turkish": b"\x05\x00Divet", "English": b"\x05\x00Dovet"}
# Titles of the sura list and the reader, and the names' language, on a start.
WINDOWS = {"Turkish": ("Sureler", "Divet", "tr"), "English": ("Sura", "Dovet", "en")}
# Wine's user folder is named after the user running it.
USER = pwd.getpwuid(os.getuid()).pw_name
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Divet"

check = Checks()


def files_in(folder):
    found = set()
    for top, _, names in os.walk(folder):
        found |= {os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
                  for name in names}
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Wine:
    """A fresh Wine prefix, made for this test alone."""

    def __init__(self, folder):
        self.prefix = folder
        self.env = dict(os.environ, WINEPREFIX=folder, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        for name in [n for n in self.env if n.startswith(("QT_", "WINEQT_"))] + ["WINEPATH"]:
            self.env.pop(name, None)
        self.run(["wineboot", "--init"])

    def run(self, command):
        """Runs a command to its end, and every program it started in the
        prefix too. Its output is not read: Wine's own background programs
        would hold a pipe open for as long as the prefix runs."""
        result = subprocess.run(command, env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.wait()
        return result

    def start(self, command):
        return subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def wait(self):
        """Until every program of the prefix has ended."""
        subprocess.run(["wineserver", "--wait"], env=self.env, check=False)

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def registered(self, key):
        return self.run(["wine", "reg", "query", key]).returncode == 0

    def end(self):
        subprocess.run(["wineserver", "--kill"], env=self.env, check=False)


def sura_names(source, language):
    with open(os.path.join(source, "node_modules", "quran-json", "dist", f"quran_{language}.json"),
              encoding="utf-8") as f:
        return [(sura["translation"].strip(" "), sura["total_verses"]) for sura in json.load(f)]


def make_packages(build, cpack, scratch):
    packages = os.path.join(scratch, "packages")
    subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", packages],
                   check=True, stdout=subprocess.DEVNULL)
    made = sorted(f for f in os.listdir(packages) if f.endswith((".zip", ".exe")))
    names = [os.path.splitext(f)[1] for f in made]
    if not check(names == [".exe", ".zip"], f"cpack makes one installer and one zip (got {made})"):
        return None, None
    return os.path.join(packages, made[0]), os.path.join(packages, made[1])


def walk_sura_list(screen, pid_windows, list_title, title_word, names):
    """Chooses each sura in turn with the arrow keys, as a user does, and
    compares the reader's title with the source's name and verse count."""
    wrong = []
    for position, (name, count) in enumerate(names):
        expected = f"{title_word} - {name}- {count}"
        # A choice makes the reader active; Wine makes a window active when
        # it is clicked, not when X gives it the keyboard: back to the list
        # by its title bar, as a user goes, then the next key.
        list_window = pid_windows()[list_title]
        screen.click(list_window, 60, 8)
        screen.press(list_window, "Down")  # from no choice at all, the first
        if wait_for(lambda: expected in pid_windows(), seconds=10) is None:
            wrong.append(expected)
            if len(wrong) > 3:
                break
    return wrong


def switch_language(screen, reader, language):
    """The language menu's item, Turkish first, English second: the menu bar
    by the keyboard, as Windows has it."""
    to_item = {"Turkish": [], "English": ["Down"]}[language]
    screen.click(reader, 200, 150)
    for key in ["Alt_L", "Down", "Down", "Down", "Right"] + to_item + ["Return"]:
        screen.press(reader, key)


def check_zip(archive, scratch, wine, default_language):
    with zipfile.ZipFile(archive) as packed:
        members = [m for m in packed.namelist() if not m.endswith("/")]
        tops = {m.split("/")[0] for m in members}
        inside = {m.split("/", 1)[1] for m in members}
        check(len(tops) == 1, f"the zip holds one folder (got {sorted(tops)})")
        check(inside == PROGRAM_FILES, f"the zip's folder holds exactly the program's files "
              f"(missing {sorted(PROGRAM_FILES - inside)}, more {sorted(inside - PROGRAM_FILES)})")
        unpacked = wine.drive_c("users", "Kullanıcı Şu", "Belgeler")
        packed.extractall(unpacked)
    folder = os.path.join(unpacked, tops.pop())
    check(read(os.path.join(folder, "divet.dat")) == SETTINGS[default_language],
          f"the zip's divet.dat names {default_language}")

    with open(os.path.join(folder, "divet.dat"), "wb") as f:
        f.write(SETTINGS["English"])
    screen = Screen()
    divet = wine.start(["wine", os.path.join(folder, "divet.exe")])
    try:
        shown = wait_for(lambda: (lambda w: w if {"Sura", "Dovet"} <= w.keys() else None)(screen.windows()),
                         seconds=60)
        check(shown is not None, "the unpacked program starts in English, as its divet.dat says")
        if shown:
            switch_language(screen, shown["Dovet"], "Turkish")
            check(wait_for(lambda: {"Sureler", "Divet"} <= screen.windows().keys()) is not None,
                  "the language menu switches it to Turkish")
            screen.close(shown["Dovet"])
            divet.wait(timeout=30)
    finally:
        if divet.poll() is None:
            divet.kill()
        wine.wait()
    check(read(os.path.join(folder, "divet.dat")) == SETTINGS["Turkish"],
          "the portable program keeps its setting beside itself")
    check(not os.path.exists(wine.drive_c("users", USER, "AppData", "Roaming", "Divet")),
          "and writes nothing into the user's application-data folder")


def check_installer(installer, wine, source, default_language):
    result = wine.run(["wine", installer, "/S"])
    check(result.returncode == 0, f"the installer runs silently with /S (status {result.returncode})")
    folder = wine.drive_c("Program Files", "Divet")
    installed = files_in(folder) if os.path.isdir(folder) else set()
    expected = PROGRAM_FILES | {"Uninstall.exe"}
    check(expected <= installed, f"the program folder in Program Files holds the program's files "
          f"(missing {sorted(expected - installed)})")
    menu = [os.path.join(top, name) for top, _, names in os.walk(wine.drive_c("ProgramData"))
            for name in names if name == "Divet.lnk"]
    menu += [os.path.join(top, name) for top, _, names in os.walk(wine.drive_c("users"))
             for name in names if name == "Divet.lnk"]
    check(len(menu) == 1 and "Start Menu" in menu[0], f"a Start-menu entry Divet (got {menu})")
    check(wine.registered(UNINSTALL_KEY), "the uninstaller is listed among the system's programs")
    shipped = read(os.path.join(folder, "divet.dat")) if os.path.exists(os.path.join(folder, "divet.dat")) else None

    list_title, title_word, language = WINDOWS[default_language]
    other = "English" if default_language == "Turkish" else "Turkish"
    screen = Screen()
    divet = wine.start(["wine", r"C:\Program Files\Divet\divet.exe"])
    appdata = wine.drive_c("users", USER, "AppData", "Roaming", "Divet", "divet.dat")
    try:
        windows = lambda: screen.windows()  # noqa: E731
        shown = wait_for(lambda: (lambda w: w if {list_title, title_word} <= w.keys() else None)(windows()),
                         seconds=60)
        if check(shown is not None, f"the installed program shows '{list_title}' and '{title_word}'"):
            wrong = walk_sura_list(screen, windows, list_title, title_word, sura_names(source, language))
            check(not wrong, f"the sura list holds the 114 names of the source (wrong: {wrong[:3]})")
            reader = [w for t, w in windows().items() if t.startswith(title_word)][0]
            switch_language(screen, reader, other)
            other_list, other_word, _ = WINDOWS[other]
            check(wait_for(lambda: {other_list, other_word} <= windows().keys()) is not None,
                  f"the language menu switches it to {other}")
            screen.close(windows()[other_list])
            divet.wait(timeout=30)
    finally:
        if divet.poll() is None:
            divet.kill()
        wine.wait()
    check(os.path.exists(appdata) and read(appdata) == SETTINGS[other],
          "the setting is kept in the user's application-data folder")
    check(read(os.path.join(folder, "divet.dat")) == shipped and files_in(folder) == installed,
          "the program folder stays as installed")

    result = wine.run(["wine", r"C:\Program Files\Divet\Uninstall.exe", "/S"])
    wait_for(lambda: not os.path.exists(os.path.join(folder, "divet.exe")), seconds=60)
    wine.wait()
    check(not os.path.exists(folder), "the uninstaller takes the program folder away")
    check(not any(os.path.exists(m) for m in menu), "and the Start-menu entry")
    check(not wine.registered(UNINSTALL_KEY), "and the listing among the system's programs")
    check(os.path.exists(appdata), "and leaves the user's setting")


def main(build, cpack, source, default_language):
    with tempfile.TemporaryDirectory() as scratch:
        installer, archive = make_packages(build, cpack, scratch)
        if installer:
            for name in (installer, archive):
                print(f"     {os.path.basename(name)}: {os.path.getsize(name) / 1e6:.1f} MB")
            wine = Wine(os.path.join(scratch, "zip prefix"))
            try:
                check_zip(archive, scratch, wine, default_language)
            finally:
                wine.end()
            wine = Wine(os.path.join(scratch, "install prefix"))
            try:
                check_installer(installer, wine, source, default_language)
            finally:
                wine.end()
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
