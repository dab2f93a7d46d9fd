# Writes the package's copyright file: copyright.in with the full text of the
# data's licence, CC BY-SA 4.0, from the quran-json package, laid out as a
# Debian copyright file wants it (each line indented, empty lines as " .").
# Run: cmake -DTEMPLATE=... -DPACKAGE=<quran-json folder> -DOUTPUT=... -P makecopyright.cmake
file(READ ${PACKAGE}/package.json manifest)
string(JSON QURAN_JSON_VERSION GET "${manifest}" version)
file(READ ${PACKAGE}/LICENSE.txt text)
string(REPLACE "\r" "" text "${text}")
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(STRIP "${text}" text)
string(REPLACE "\n" "\n " text " ${text}")
string(REPLACE "\n \n" "\n .\n" text "${text}")
string(REPLACE "\n \n" "\n .\n" text "${text}")
set(CC_BY_SA_TEXT "${text}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
