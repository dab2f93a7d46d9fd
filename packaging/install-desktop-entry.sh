#!/bin/sh
# Adds Divet to the desktop's application menu for the current user: writes
# divet.desktop into ~/.local/share/applications, pointing at the program in
# the folder that holds this script. Run it again after moving the folder;
# delete that file to take the entry away.
set -eu

folder=$(dirname "$(readlink -f "$0")")
newline='
'
case $folder in
*"$newline"*)
    echo "install-desktop-entry.sh: a folder name with a line break cannot go into a desktop entry" >&2
    exit 1
    ;;
esac
if [ ! -x "$folder/divet" ]; then
    echo "install-desktop-entry.sh: no program 'divet' beside this script in $folder" >&2
    exit 1
fi

# A desktop entry's string values escape the backslash. Exec is also split
# into arguments, so the program path goes in double quotes, with ", `, $
# and \ escaped inside them (before the string escape) and % doubled.
string_value() {
    printf '%s' "$1" | sed 's/\\/\\\\/g'
}
exec_argument() {
    printf '"%s"' "$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' -e 's/\\/\\\\/g')"
}

applications=${XDG_DATA_HOME:-$HOME/.local/share}/applications
entry=$applications/divet.desktop
mkdir -p "$applications"
cat >"$entry.new" <<EOF
[Desktop Entry]
Type=Application
Name=Divet
GenericName=Quran reader
GenericName[tr]=Kur'an okuyucu
Comment=Read the Quran in Turkish and English translation
Comment[tr]=Kur'an'ı Türkçe ve İngilizce meal ile okuyun
Exec=$(exec_argument "$folder/divet")
Path=$(string_value "$folder")
Icon=$(string_value "$folder/divet.png")
Terminal=false
Categories=Education;
EOF
mv "$entry.new" "$entry"
echo "Wrote $entry"
