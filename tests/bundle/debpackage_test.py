#!/usr/bin/env python3
"""The Debian package as a user installs it.

Makes the .deb with cpack and checks its file list: the program folder
/usr/lib/divet (the program, its data pack and the shipped divet.dat), the
link /usr/bin/divet, the desktop entry, the AppStream metadata, the icons of
every size, the manual page and the copyright file. The desktop entry and
the metadata pass desktop-file-validate and appstreamcli validate, and the
package passes lintian without errors (its warnings are printed). Last, dpkg
installs the package into a scratch root, and the installed program, started
through its link, reads the shipped language and keeps its setting in the
user's configuration folder, leaving the program folder as it was: run by
the installing user, who may write that folder (root may write any), as the
marker divet.packaged makes it; and by a user who may not write it.

Usage: debpackage_test.py BUILD_DIR CPACK VERSION DEFAULT_LANGUAGE
"""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from realprogram_test import Checks, wait_for  # noqa: E402

APP_ID = "io.github.divet.Divet"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
PROGRAM_FOLDER = "usr/lib/divet"
FILES = {f"{PROGRAM_FOLDER}/{name}"
         for name in ("divet", "divette.mdb", "sureler.dat", "divet.dat", "divet.packaged")} | {
    "usr/bin/divet",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    "usr/share/man/man1/divet.1.gz",
    "usr/share/doc/divet/copyright",
    "usr/share/doc/divet/changelog.gz",
} | {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
SETTINGS = {"Turkish": b"\x05\x00Divet", "English": b"\x05\x00Dovet"}
NOBODY = 65534

check = Checks()


def tool(name):
    path = shutil.which(name)
    check(path is not None, f"{name} is installed")
    return path


def make_package(build, cpack, scratch):
    packages = os.path.join(scratch, "packages")
    subprocess.run([cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", packages], check=True, stdout=subprocess.DEVNULL)
    debs = [f for f in os.listdir(packages) if f.startswith("divet_") and f.endswith(".deb")]
    if not check(len(debs) == 1, f"cpack -G DEB makes one divet_*.deb (got {os.listdir(packages)})"):
        return None
    return os.path.join(packages, debs[0])


def check_contents(deb, root, version, default_setting):
    listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    entries = {}
    for line in listing:
        fields = line.split(None, 5)
        name = fields[5].split(" -> ")[0].removeprefix("./")
        entries[name] = (fields[0], fields[1], fields[5].split(" -> ")[1] if " -> " in fields[5] else None)
    files = {name for name, (mode, _, _) in entries.items() if mode[0] in "-l"}
    check(files == FILES, f"the package holds exactly the expected files "
          f"(missing {sorted(FILES - files)}, extra {sorted(files - FILES)})")
    check(entries.get("usr/bin/divet", ("",))[0].startswith("l")
          and entries["usr/bin/divet"][2] == "../lib/divet/divet",
          "/usr/bin/divet is a link to ../lib/divet/divet")
    check(entries.get(f"{PROGRAM_FOLDER}/divet", ("",))[0] == "-rwxr-xr-x",
          "the program is executable by everyone")
    check(all(owner == "root/root" for _, owner, _ in entries.values()), "root owns every file")

    fields = dict(line.split(": ", 1) for line in subprocess.run(
        ["dpkg-deb", "-f", deb, "Package", "Version", "Architecture", "Depends"], check=True,
        capture_output=True, text=True).stdout.splitlines())
    depends = [d.split()[0] for d in fields.get("Depends", "").split(", ")]
    check(fields.get("Package") == "divet" and fields.get("Version") == version,
          f"package divet, version {version} (got {fields})")
    check({"libqt6widgets6", "libqt6gui6", "libqt6core6", "fonts-dejavu-core", "qt6-translations-l10n"}
          <= set(depends), f"it depends on Qt 6 widgets, the DejaVu fonts and Qt's translations "
          f"(Depends: {fields.get('Depends')})")
    check("libmdb3" not in depends, f"it reads its database itself, without libmdb (Depends: {fields.get('Depends')})")

    install(deb, root)
    with open(os.path.join(root, PROGRAM_FOLDER, "divet.dat"), "rb") as f:
        check(f.read() == default_setting, f"the shipped divet.dat holds {default_setting!r}")
    for n in ICON_SIZES:
        with open(os.path.join(root, f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"), "rb") as f:
            header = f.read(24)
        check(header[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", header[16:24]) == (n, n),
              f"the {n} px icon is a {n} x {n} PNG")


def check_validators(deb, root):
    validate = tool("desktop-file-validate")
    if validate:
        done = subprocess.run([validate, os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")],
                              capture_output=True, text=True)
        check(done.returncode == 0 and not done.stdout.strip(),
              f"desktop-file-validate passes the desktop entry {done.stdout}{done.stderr}")
    appstream = tool("appstreamcli")
    if appstream:
        done = subprocess.run([appstream, "validate", "--no-net",
                               os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")],
                              capture_output=True, text=True)
        check(done.returncode == 0, f"appstreamcli validate passes the metadata\n{done.stdout}{done.stderr}")
    lintian = tool("lintian")
    if lintian:
        done = subprocess.run([lintian, "--allow-root", "--no-cfg", deb], capture_output=True, text=True)
        tags = done.stdout.splitlines()
        for line in tags:
            print("     lintian: " + line)
        errors = [line for line in tags if line.startswith("E:")]
        check(done.returncode == 0 and not errors, f"lintian reports no errors (status {done.returncode})")


def install(deb, root):
    """dpkg installs the package into root, with a database of its own there."""
    admin = os.path.join(root, "var/lib/dpkg")
    for folder in ("updates", "info", "triggers"):
        os.makedirs(os.path.join(admin, folder))
    open(os.path.join(admin, "status"), "w").close()
    # The libraries it depends on are the machine's, not in root's database.
    options = ["--force-depends", "--force-not-root"] if os.geteuid() != 0 else ["--force-depends"]
    done = subprocess.run(["dpkg", f"--instdir={root}", f"--admindir={admin}", "--log=/dev/null", *options,
                           "--install", deb], capture_output=True, text=True)
    if not check(done.returncode == 0, "dpkg installs the package"):
        print(done.stdout + done.stderr)
    listed = subprocess.run(["dpkg-query", f"--admindir={admin}", "-W", "-f=${Status}", "divet"],
                            capture_output=True, text=True).stdout
    check(listed == "install ok installed", f"dpkg lists it as installed (got {listed!r})")


def as_nobody(command):
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]


def folder_state(folder):
    """Each file's bytes, and which file it is and when it was written: a file
    written again with the same bytes shows too."""
    state = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        status = os.stat(path)
        state[name] = (open(path, "rb").read(), status.st_ino, status.st_mtime_ns)
    return state


def run_installed(root, home, version, default_setting, wrap, who):
    """The installed program run by one user, whose home is given."""
    folder = os.path.join(root, PROGRAM_FOLDER)
    before = folder_state(folder)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "QT_QPA_PLATFORM": "offscreen"}
    link = os.path.join(root, "usr/bin/divet")

    done = subprocess.run(wrap([link, "--version"]), env=env, capture_output=True, text=True, timeout=30)
    check((done.returncode, done.stdout) == (0, f"divet {version}\n"),
          f"{who}: divet --version through the link (got {done.returncode}, {done.stdout!r}, {done.stderr!r})")

    setting = os.path.join(home, ".config", "divet", "divet.dat")
    divet = subprocess.Popen(wrap([link]), env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        saved = wait_for(lambda: os.path.isfile(setting) and open(setting, "rb").read() == default_setting)
        check(saved and divet.poll() is None,
              f"{who}: it applies the shipped language and saves it to ~/.config/divet/divet.dat")
    finally:
        if divet.poll() is None:
            divet.send_signal(signal.SIGTERM)
        output = divet.communicate(timeout=20)[0]
    if output:
        print("     program output: " + output.decode(errors="replace"))
    check(folder_state(folder) == before, f"{who}: the program folder is left as it was")


def check_installed_program(root, scratch, version, default_setting):
    folder = os.path.join(root, PROGRAM_FOLDER)
    os.chmod(scratch, 0o755)
    home = os.path.join(scratch, "home")
    os.makedirs(home)
    check(os.access(folder, os.W_OK), "the installing user may write the program folder")
    run_installed(root, home, version, default_setting, lambda command: command,
                  "run by root" if os.geteuid() == 0 else "run by the installing user")

    other_home = os.path.join(scratch, "other-home")
    os.makedirs(other_home)
    if os.geteuid() == 0:
        os.chown(other_home, NOBODY, NOBODY)
        run_installed(root, other_home, version, default_setting, as_nobody, "run by nobody")
    else:
        os.chmod(folder, 0o555)
        run_installed(root, other_home, version, default_setting, lambda command: command,
                      "run with the folder read-only")
        os.chmod(folder, 0o755)


def main(build, cpack, version, default_language):
    default_setting = SETTINGS[default_language]
    with tempfile.TemporaryDirectory() as scratch:
        deb = make_package(build, cpack, scratch)
        if deb:
            root = os.path.join(scratch, "root")
            check_contents(deb, root, version, default_setting)
            check_validators(deb, root)
            check_installed_program(root, scratch, version, default_setting)
    return check.finish()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
