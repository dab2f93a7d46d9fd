# The Windows build, cross-compiled with MinGW-w64 against a Qt for Windows
# (packaging/windows/build-qt.sh) and run here under Wine: the build runs the
# pack tool through it, CTest runs the tests through it.
#
# Every program is started in one Wine prefix of the build folder, made once
# by the build, with the Qt and MinGW libraries on its search path, so that
# the programs run as they are built, without copies of the libraries.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows build runs its pack tool and tests under Wine: install wine (setup.sh windows does)")
endif()
find_program(DIVET_WINEBOOT wineboot REQUIRED)

# Qt's bin folder holds its libraries and MinGW's (build-qt.sh puts them
# there): the one folder on the programs' search path.
set(DIVET_WINDOWS_QT_BIN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(DIVET_MINGW_RUNTIME)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  if(NOT EXISTS ${DIVET_WINDOWS_QT_BIN}/${library})
    message(FATAL_ERROR "${library} is missing beside Qt's libraries in ${DIVET_WINDOWS_QT_BIN} (build-qt.sh puts it there)")
  endif()
  list(APPEND DIVET_MINGW_RUNTIME ${DIVET_WINDOWS_QT_BIN}/${library})
endforeach()

set(DIVET_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# No prompts to install Mono or Gecko, no debug chatter; the offscreen
# platform of the tests takes the same fonts as on Linux. Qt logs (and QtTest
# reports) through the debugger channel on Windows unless told otherwise,
# which would leave CTest's log empty. Wine hands no QT_ variable of its own
# environment on to the programs: WINEQT_X reaches them as QT_X.
set(DIVET_WINE_ENVIRONMENT
    "WINEPREFIX=${DIVET_WINEPREFIX}"
    "WINEPATH=${DIVET_WINDOWS_QT_BIN}"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml="
    "WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu"
    "WINEQT_FORCE_STDERR_LOGGING=1")

# The prefix, made once: several programs starting at the same time in a
# prefix that does not exist yet would each try to make it.
add_custom_command(
  OUTPUT ${DIVET_WINEPREFIX}/system.reg
  COMMAND ${CMAKE_COMMAND} -E env ${DIVET_WINE_ENVIRONMENT} ${DIVET_WINEBOOT} --init
  COMMAND ${CMAKE_COMMAND} -E env ${DIVET_WINE_ENVIRONMENT} wineserver --wait
  COMMENT "Making the Wine prefix the programs run in"
  VERBATIM)
add_custom_target(wineprefix ALL DEPENDS ${DIVET_WINEPREFIX}/system.reg)

# A second prefix, a Turkish Windows: Wine takes the user's locale and
# language from the C library's locale (LANG), which has to be generated, and
# writes them into the prefix's registry. The tests of Qt's words in Turkish
# run there, each with that LANG as well.
execute_process(COMMAND locale -a OUTPUT_VARIABLE generated_locales ERROR_QUIET)
if(NOT generated_locales MATCHES "(^|\n)tr_TR\\.utf8(\n|$)")
  message(FATAL_ERROR "The C library's locale tr_TR.UTF-8 is not generated, which the Turkish Windows "
                      "of the tests needs under Wine (setup.sh windows generates it)")
endif()
set(DIVET_WINE_TURKISH_PREFIX ${CMAKE_BINARY_DIR}/wineprefix-turkish)
add_custom_command(
  OUTPUT ${DIVET_WINE_TURKISH_PREFIX}/system.reg
  COMMAND ${CMAKE_COMMAND} -E env ${DIVET_WINE_ENVIRONMENT} WINEPREFIX=${DIVET_WINE_TURKISH_PREFIX}
          LANG=tr_TR.UTF-8 ${DIVET_WINEBOOT} --init
  COMMAND ${CMAKE_COMMAND} -E env ${DIVET_WINE_ENVIRONMENT} WINEPREFIX=${DIVET_WINE_TURKISH_PREFIX}
          wineserver --wait
  COMMENT "Making the Wine prefix of a Turkish Windows"
  VERBATIM)
add_custom_target(wineprefix_turkish ALL DEPENDS ${DIVET_WINE_TURKISH_PREFIX}/system.reg)

# The command line that runs a program of the build from a custom command.
function(divet_program_command variable target)
  set(${variable} ${CMAKE_COMMAND} -E env ${DIVET_WINE_ENVIRONMENT} ${CMAKE_CROSSCOMPILING_EMULATOR}
      $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()
set(DIVET_PROGRAM_DEPENDENCIES wineprefix)

# Qt's own words (message box buttons, the edit menu of text boxes) in
# Turkish: Qt's translation as Debian ships it for this very Qt version, in
# qt6-translations-l10n, taken from the installed package. qtbase_tr.qm
# stands alone (it loads no other catalog); the empty qtbase_en.qm keeps an
# English Windows English even where Turkish follows among the user's
# languages. The program finds them in the folder "translations" beside it.
set(DIVET_QT_TRANSLATIONS_PACKAGE qt6-translations-l10n)
set(DIVET_QT_TRANSLATIONS)
foreach(language tr en)
  set(translation /usr/share/qt6/translations/qtbase_${language}.qm)
  execute_process(COMMAND dpkg-query -S ${translation}
                  OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT owner STREQUAL "${DIVET_QT_TRANSLATIONS_PACKAGE}: ${translation}")
    message(FATAL_ERROR "${translation} does not come from ${DIVET_QT_TRANSLATIONS_PACKAGE}: "
                        "install that package (setup.sh windows does)")
  endif()
  list(APPEND DIVET_QT_TRANSLATIONS ${translation})
endforeach()
execute_process(COMMAND dpkg-query -W -f=\${Version} ${DIVET_QT_TRANSLATIONS_PACKAGE}
                OUTPUT_VARIABLE translations_version)
string(REGEX REPLACE "-[^-]*$" "" translations_upstream "${translations_version}")
if(NOT translations_upstream VERSION_EQUAL Qt6Core_VERSION)
  message(FATAL_ERROR "${DIVET_QT_TRANSLATIONS_PACKAGE} ${translations_version} is not of Qt ${Qt6Core_VERSION}")
endif()

# divet_qt_translations_beside(TARGET): the translations in the folder
# "translations" beside a program of the build, as the packages have them.
function(divet_qt_translations_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DIVET_QT_TRANSLATIONS} $<TARGET_FILE_DIR:${target}>/translations
    VERBATIM)
endfunction()
