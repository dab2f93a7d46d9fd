#!/usr/bin/env python3
"""The Windows zip and installer as a user gets them, under Wine (run it
under xvfb-run).

Makes both with cpack, within their most weights (zip, installer, installed
folder). The zip holds one folder with exactly the program, its data pack,
the shipped divet.dat, the Qt and MinGW libraries and plugins, Qt's
translations as Debian ships them and the texts, every program and library
stripped of its symbol table; unpacked into a folder whose name has spaces
and Turkish letters, the program keeps its language setting beside itself.

The installer, in a fresh Wine prefix, asks for no administrator's rights.
On a Turkish Windows its own pages, the choice of users and the desktop
shortcut (off), are in Turkish. Silently (/S /CurrentUser) it installs for
the current user: the program folder in the user's own programs folder, a
Start-menu entry "Divet" starting divet.exe, an uninstaller listed among the
user's programs with its size and web address, nothing for all users.
"divet" typed into cmd starts the installed program and returns at once; it
shows the sura list "Sureler" with the 114 names of the source data (each
chosen in turn, the reader's title names it) and the reader; switching to
English keeps the setting in the user's application-data folder and leaves
the program folder as installed. "divet --version" and a wrong option typed
into cmd answer there with their exit status, through the console program
divet.com, while divet.exe stays a windowed program. Installed again over
itself, it stays where it is and keeps the setting. The uninstaller, silent
too, leaves nothing of the program but the user's setting. For all users
(/S /AllUsers) into a folder of one's own (/D=), it is listed for the
machine, updated in that folder and taken away again.

Usage: windowspackage_test.py BUILD_DIR CPACK SOURCE_DIR DEFAULT_LANGUAGE VERSION WINDOWTEXTS
"""

import ctypes
import json
import os
import pwd
import re
import struct
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks, Screen, wait_for  # noqa: E402

PROGRAM_FILES = {"divet.exe", "divet.com", "divette.mdb", "sureler.dat", "divet.dat", "README.txt", "LICENSE",
                 "CC-BY-SA-4.0.txt", "Qt-LGPL-3.0.txt", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                 "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
                 "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
                 "imageformats/qjpeg.dll", "imageformats/qico.dll",
                 "translations/qtbase_tr.qm", "translations/qtbase_en.qm"}
# Where Debian's qt6-translations-l10n puts Qt's translations, which the
# packages carry unchanged.
DEBIAN_QT_TRANSLATIONS = "/usr/share/qt6/translations"
# The most the packages may weigh, in MB of 10^6 bytes: stripped, they stay
# well below.
MOST_MB = {"zip": 14, "installer": 11, "installed folder": 35}
SETTINGS = {"Turkish": b"\x05\x00Divet", "English": b"\x05\x00Dovet"}
# Titles of the sura list and the reader, and the names' language, on a start.
WINDOWS = {"Turkish": ("Sureler", "Divet", "tr"), "English": ("Sura", "Dovet", "en")}
# Wine's user folder is named after the user running it.
USER = pwd.getpwuid(os.getuid()).pw_name
INSTALLED_FILES = PROGRAM_FILES | {"divet.packaged", "Uninstall.exe"}
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Divet"
WEB_ADDRESS = "https://tanzil.net/"  # the About window's
# The Windows subsystems of a program's header.
WINDOWED, CONSOLE = 2, 3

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


def subsystem(program):
    """The Windows subsystem a program's header names: windowed or console."""
    header = read(program)
    pe = struct.unpack_from("<I", header, 0x3C)[0]
    return struct.unpack_from("<H", header, pe + 24 + 68)[0]


def unstripped_parts(program):
    """What a Windows program or library carries of its symbol tables: its
    debugging sections, and its COFF symbols but those of the import table,
    which strip --strip-unneeded keeps. Nothing when it is stripped."""
    image = read(program)
    coff = struct.unpack_from("<I", image, 0x3C)[0] + 4
    section_count, _, symbols, symbol_count, optional_size = struct.unpack_from("<HIIIH", image, coff + 2)
    strings = symbols + 18 * symbol_count

    def string_at(offset):
        return image[strings + offset:image.index(b"\0", strings + offset)].decode("latin-1")

    sections = []
    for i in range(section_count):
        name = image[coff + 20 + optional_size + 40 * i:][:8].rstrip(b"\0").decode("latin-1")
        # A longer name is "/offset" into the symbols' string table.
        sections.append(string_at(int(name[1:])) if name.startswith("/") else name)
    parts = [name for name in sections if name.startswith(".debug")]
    i = 0
    while i < symbol_count:
        record = image[symbols + 18 * i:][:18]
        section, = struct.unpack_from("<h", record, 12)
        if not 0 < section <= section_count or sections[section - 1] != ".idata":
            raw = record[:8]
            parts.append(string_at(struct.unpack_from("<I", raw, 4)[0]) if raw[:4] == b"\0" * 4
                         else raw.rstrip(b"\0").decode("latin-1"))
        i += 1 + record[17]  # and its auxiliary records
    return parts


def check_shipped_files(folder, where):
    """The programs and libraries stripped, Qt's translations as Debian has them."""
    unstripped = {}
    for name in sorted(files_in(folder)):
        if name.endswith((".exe", ".com", ".dll")):
            parts = unstripped_parts(os.path.join(folder, name))
            if parts:
                unstripped[name] = f"{len(parts)}: {parts[:3]}"
    check(not unstripped, f"{where}: every program and library is stripped of its symbol table "
          f"(not: {unstripped})")
    for name in sorted(n for n in PROGRAM_FILES if n.startswith("translations/")):
        shipped = os.path.join(folder, name)
        check(os.path.exists(shipped) and read(shipped) == read(os.path.join(DEBIAN_QT_TRANSLATIONS,
                                                                             os.path.basename(name))),
              f"{where}: {name} is Debian's {os.path.basename(name)}")


def check_weight(what, size_bytes):
    check(size_bytes <= MOST_MB[what] * 1e6,
          f"the {what} weighs {size_bytes / 1e6:.1f} MB, at most {MOST_MB[what]} MB")


def folder_size_kb(folder):
    return sum(os.path.getsize(os.path.join(top, name))
               for top, _, names in os.walk(folder) for name in names) / 1024


class Wine:
    """A fresh Wine prefix, made for this test alone."""

    def __init__(self, folder):
        self.prefix = folder
        self.scratch = os.path.dirname(folder)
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

    def output(self, command, cwd=None, others_end=True):
        """Runs a command to its end: its status, stdout and stderr, read
        from files rather than pipes (see run). Waits for every program of
        the prefix to end as well, unless others_end is False."""
        with tempfile.TemporaryFile(dir=self.scratch) as out, \
                tempfile.TemporaryFile(dir=self.scratch) as err:
            result = subprocess.run(command, env=self.env, stdout=out, stderr=err, cwd=cwd)
            if others_end:
                self.wait()
            texts = []
            for f in (out, err):
                f.seek(0)
                texts.append(f.read().decode("utf-8", "replace").replace("\r\n", "\n"))
        return result.returncode, texts[0], texts[1]

    def start(self, command, cwd=None, **environment):
        return subprocess.Popen(command, env=dict(self.env, **environment), cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait(self):
        """Until every program of the prefix has ended."""
        subprocess.run(["wineserver", "--wait"], env=self.env, check=False)

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def registry(self, key):
        """The values of a registry key, name -> text; None without the key."""
        status, out, _ = self.output(["wine", "reg", "query", key])
        if status != 0:
            return None
        return {m[1]: m[2] for m in re.finditer(r"^ {4}(\S+) {4}REG_\w+ {4}(.*)$", out, re.M)}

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
    check_shipped_files(folder, "the zip")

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


def check_pages_in_turkish(installer, wine, version, windowtexts):
    """The installer's own pages on a Turkish Windows, read off the screen:
    the choice of users, and past the licence and the folder, the desktop
    shortcut, unticked."""
    def texts():
        return wine.output(["wine", windowtexts], others_end=False)[1].splitlines()

    def showing(*lines):
        return wait_for(lambda: (lambda t: t if set(lines) <= set(t) else None)(texts()), seconds=60)

    screen = Screen()
    wine.start(["wine", installer], LC_ALL="tr_TR.UTF-8")
    try:
        shown = showing("[x] Yalnızca benim için kur", "[ ] Bu bilgisayarı kullanan herkes için kur")
        check(shown is not None, f"on a Turkish Windows the installer's first page offers, in Turkish, "
              f"to install just for the user (chosen) or for everyone (got {texts()})")
        if shown:
            check(not {"Install just for me", "Install for anyone using this computer"} & set(shown),
                  "and none of it in English")
            window = screen.windows().get(f"Divet {version} Kurulumu")
            for _ in range(3):  # the users, the licence, the folder
                page = texts()
                screen.press(window, "Return")
                wait_for(lambda: texts() != page, seconds=20)
            check(showing("[ ] Masaüstüne bir Divet kısayolu koy", "Divet, Başlat menüsüne eklenir.")
                  is not None, f"its shortcut page offers a desktop shortcut in Turkish, unticked "
                  f"(got {texts()})")
    finally:
        wine.end()


def start_menu_entries(wine):
    return sorted(os.path.relpath(os.path.join(top, name), wine.drive_c())
                  for top, _, names in os.walk(wine.drive_c()) for name in names
                  if name.lower() == "divet.lnk")


def check_console(wine, folder, version):
    """divet typed into cmd in the program folder, as a user types it."""
    check(subsystem(os.path.join(folder, "divet.exe")) == WINDOWED
          and subsystem(os.path.join(folder, "divet.com")) == CONSOLE,
          "divet.exe is a windowed program, divet.com beside it a console program")
    answered = wine.output(["wine", "cmd", "/c", "divet --version"], cwd=folder)
    check(answered == (0, f"divet {version}\n", ""),
          f"'divet --version' in cmd prints the version with status 0 (got {answered})")
    status, out, err = wine.output(["wine", "cmd", "/c", "divet --frobnicate"], cwd=folder)
    check(status == 2 and not out and err.startswith("divet: ") and "frobnicate" in err,
          f"'divet --frobnicate' in cmd is refused on stderr with status 2 (got {status}, {out!r}, {err!r})")


def check_installed_program(wine, folder, source, default_language):
    """Walks the installed program's sura list and switches its language;
    gives the language it was switched to."""
    list_title, title_word, language = WINDOWS[default_language]
    other = "English" if default_language == "Turkish" else "Turkish"
    screen = Screen()
    # Typed into cmd: divet.com starts divet.exe and returns at once.
    typed = wine.start(["wine", "cmd", "/c", "divet"], cwd=folder)
    try:
        windows = lambda: screen.windows()  # noqa: E731
        shown = wait_for(lambda: (lambda w: w if {list_title, title_word} <= w.keys() else None)(windows()),
                         seconds=60)
        if check(shown is not None, f"'divet' typed into cmd starts the installed program: it shows "
                 f"'{list_title}' and '{title_word}'"):
            check(typed.poll() == 0, f"and cmd has its prompt back, status 0, while the windows are open "
                  f"(status {typed.poll()})")
            wrong = walk_sura_list(screen, windows, list_title, title_word, sura_names(source, language))
            check(not wrong, f"the sura list holds the 114 names of the source (wrong: {wrong[:3]})")
            reader = [w for t, w in windows().items() if t.startswith(title_word)][0]
            switch_language(screen, reader, other)
            other_list, other_word, _ = WINDOWS[other]
            check(wait_for(lambda: {other_list, other_word} <= windows().keys()) is not None,
                  f"the language menu switches it to {other}")
            screen.close(windows()[other_list])
            check(wait_for(lambda: not {other_list, other_word} & windows().keys(), seconds=30) is not None,
                  "closing the sura list ends the program")
            wine.wait()
    finally:
        wine.end()
    return other


def uninstall(wine, folder):
    result = wine.run(["wine", os.path.join(folder, "Uninstall.exe"), "/S"])
    # The uninstaller goes on from a copy of itself and returns at once.
    wait_for(lambda: not os.path.exists(os.path.join(folder, "divet.exe")), seconds=60)
    wine.wait()
    return result


def check_per_user_install(installer, wine, source, default_language, version):
    result = wine.run(["wine", installer, "/S", "/CurrentUser"])
    check(result.returncode == 0, f"the installer runs silently with /S /CurrentUser (status {result.returncode})")
    folder = wine.drive_c("users", USER, "AppData", "Local", "Programs", "Divet")
    installed = files_in(folder) if os.path.isdir(folder) else set()
    check(installed == INSTALLED_FILES, f"the user's own programs folder holds the program "
          f"(missing {sorted(INSTALLED_FILES - installed)}, more {sorted(installed - INSTALLED_FILES)})")
    check(not os.path.exists(wine.drive_c("Program Files", "Divet")), "and Program Files nothing")
    menu = os.path.join("users", USER, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                        "Programs", "Divet.lnk")
    check(start_menu_entries(wine) == [menu], f"the user's Start menu holds the entry Divet, the "
          f"desktop none (got {start_menu_entries(wine)})")
    link = read(wine.drive_c(menu)) if os.path.exists(wine.drive_c(menu)) else b""
    check(any(name.encode(code) in link for name in ("divet.exe", "DIVET.EXE") for code in ("ascii", "utf-16-le"))
          and b"divet.com" not in link.lower(), "the entry starts divet.exe, the windowed program")
    entry = wine.registry("HKCU\\" + UNINSTALL_KEY) or {}
    check(entry.get("DisplayName") == "Divet" and entry.get("URLInfoAbout") == WEB_ADDRESS
          and entry.get("DisplayVersion") == version,
          f"the user's list of programs names Divet {version} and its web address (got {entry})")
    size = int(entry.get("EstimatedSize", "0"), 16)
    check(abs(size - folder_size_kb(folder)) < 64,
          f"with its size, {size} KB (the folder holds {folder_size_kb(folder):.0f} KB)")
    check(wine.registry("HKLM\\" + UNINSTALL_KEY) is None, "the machine's list of programs stays as it was")
    check_shipped_files(folder, "the installed folder")
    check_weight("installed folder", folder_size_kb(folder) * 1024)
    shipped = read(os.path.join(folder, "divet.dat"))

    chosen = check_installed_program(wine, folder, source, default_language)
    appdata = wine.drive_c("users", USER, "AppData", "Roaming", "Divet", "divet.dat")
    check(os.path.exists(appdata) and read(appdata) == SETTINGS[chosen],
          "the setting is kept in the user's application-data folder")
    check(read(os.path.join(folder, "divet.dat")) == shipped and files_in(folder) == installed,
          "the program folder stays as installed")
    check_console(wine, folder, version)

    result = wine.run(["wine", installer, "/S", "/CurrentUser"])
    check(result.returncode == 0 and files_in(folder) == installed
          and len(start_menu_entries(wine)) == 1 and wine.registry("HKCU\\" + UNINSTALL_KEY),
          f"installed again over itself, it stays where it is, listed once (status {result.returncode})")
    check(os.path.exists(appdata) and read(appdata) == SETTINGS[chosen], "and keeps the user's setting")

    uninstall(wine, folder)
    check(not os.path.exists(folder), "the uninstaller takes the program folder away")
    check(not start_menu_entries(wine), "and the Start-menu entry")
    check(wine.registry("HKCU\\" + UNINSTALL_KEY) is None, "and the listing among the user's programs")
    left = sorted(os.path.relpath(os.path.join(top, name), wine.drive_c())
                  for top, folders, names in os.walk(wine.drive_c()) for name in folders + names
                  if "divet" in name.lower())
    settings = os.path.relpath(os.path.dirname(appdata), wine.drive_c())
    check(left == [settings, os.path.join(settings, "divet.dat")],
          f"and leaves nothing of the program but the user's setting (got {left})")


def check_all_users_install(installer, wine):
    # No spaces: /D= takes the rest of the command line as it is, and wine
    # would quote an argument with spaces.
    folder_windows = r"C:\Uygulamalar\Divet"
    folder = wine.drive_c("Uygulamalar", "Divet")
    for step in ("installs", "updates"):
        # /D= only the first time: the second finds the folder itself.
        extra = [f"/D={folder_windows}"] if step == "installs" else []
        result = wine.run(["wine", installer, "/S", "/AllUsers", *extra])
        installed = files_in(folder) if os.path.isdir(folder) else set()
        check(result.returncode == 0 and installed == INSTALLED_FILES,
              f"/S /AllUsers {step} the program in the folder /D= named "
              f"(status {result.returncode}, missing {sorted(INSTALLED_FILES - installed)})")
    check(not os.path.exists(wine.drive_c("Program Files", "Divet")), "and nothing into Program Files")
    entry = wine.registry("HKLM\\" + UNINSTALL_KEY) or {}
    check(entry.get("InstallLocation") == folder_windows and wine.registry("HKCU\\" + UNINSTALL_KEY) is None,
          f"listed among the machine's programs, not the user's (got {entry})")
    check(start_menu_entries(wine) == [os.path.join("ProgramData", "Microsoft", "Windows", "Start Menu",
                                                     "Programs", "Divet.lnk")],
          f"with the Start-menu entry of all users (got {start_menu_entries(wine)})")
    uninstall(wine, folder)
    check(not os.path.exists(folder) and not start_menu_entries(wine)
          and wine.registry("HKLM\\" + UNINSTALL_KEY) is None,
          "its uninstaller takes the folder, the Start-menu entry and the listing away")


def check_installer(installer, wine, source, default_language, version, windowtexts):
    check(b'requestedExecutionLevel level="asInvoker"' in read(installer),
          "the installer asks Windows for no administrator's rights")
    check_pages_in_turkish(installer, wine, version, windowtexts)
    check_per_user_install(installer, wine, source, default_language, version)
    check_all_users_install(installer, wine)


def start_x_server(width, height):
    """An X server of its own with a screen of that size; its display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-screen", "0", f"{width}x{height}x24"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return server, ":" + numbers.readline().strip()


def check_scaled_screen(archive, scratch, default_language):
    """A laptop's 1366 x 768 screen at 150 % (Windows' LogPixels 144), where
    the two windows cannot stand as start-up places them on a large screen:
    the portable program shows them side by side inside the screen, neither
    covering the other."""
    from realprogram_test import WindowAttributes, x11  # noqa: E402
    width, height = 1366, 768
    server, display = start_x_server(width, height)
    outer_display = os.environ.get("DISPLAY")
    os.environ["DISPLAY"] = display
    wine = divet = None
    try:
        wine = Wine(os.path.join(scratch, "scaled prefix"))
        wine.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                  "/t", "REG_DWORD", "/d", "144", "/f"])
        with zipfile.ZipFile(archive) as packed:
            top = packed.namelist()[0].split("/")[0]
            packed.extractall(os.path.join(scratch, "scaled"))
        screen = Screen()
        list_title, title_word, _ = WINDOWS[default_language]
        divet = wine.start(["wine", os.path.join(scratch, "scaled", top, "divet.exe")])

        def placed():
            """(left, top, right, bottom) of the sura list and the reader, on the screen."""
            shown = screen.windows()
            if not {list_title, title_word} <= shown.keys():
                return None
            frames = []
            for title in (list_title, title_word):
                attributes = WindowAttributes()
                x11.XGetWindowAttributes(screen.display, shown[title], ctypes.byref(attributes))
                frames.append((attributes.x, attributes.y, attributes.x + attributes.width,
                               attributes.y + attributes.height))
            return frames

        def side_by_side():
            frames = placed()
            inside = frames and all(0 <= f[0] and 0 <= f[1] and f[2] <= width and f[3] <= height
                                    for f in frames)
            return frames if inside and frames[0][2] <= frames[1][0] else None

        wait_for(side_by_side, seconds=60)
        frames = placed()
        if check(frames is not None, "the program starts on a 1366 x 768 screen at 150 %"):
            list_frame, reader_frame = frames
            check(reader_frame[2] - reader_frame[0] > 800, f"the windows are scaled to 150 % "
                  f"(the reader is {reader_frame[2] - reader_frame[0]} pixels wide)")
            check(all(0 <= f[0] and 0 <= f[1] and f[2] <= width and f[3] <= height for f in frames),
                  f"both windows lie inside the screen (sura list {list_frame}, reader {reader_frame})")
            check(list_frame[2] <= reader_frame[0], "and side by side, the reader right of the sura list")
            screen.close(screen.windows()[list_title])
            divet.wait(timeout=30)
    finally:
        if divet and divet.poll() is None:
            divet.kill()
        if wine:
            wine.wait()
            wine.end()
        server.terminate()
        server.wait()
        if outer_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = outer_display


def main(build, cpack, source, default_language, version, windowtexts):
    with tempfile.TemporaryDirectory() as scratch:
        installer, archive = make_packages(build, cpack, scratch)
        if installer:
            for name in (installer, archive):
                print(f"     {os.path.basename(name)}: {os.path.getsize(name) / 1e6:.1f} MB")
            check_weight("zip", os.path.getsize(archive))
            check_weight("installer", os.path.getsize(installer))
            wine = Wine(os.path.join(scratch, "zip prefix"))
            try:
                check_zip(archive, scratch, wine, default_language)
            finally:
                wine.end()
            check_scaled_screen(archive, scratch, default_language)
            wine = Wine(os.path.join(scratch, "install prefix"))
            try:
                check_installer(installer, wine, source, default_language, version, windowtexts)
            finally:
                wine.end()
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
