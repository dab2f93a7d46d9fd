# The Windows program folder, as a portable zip and as an installer.
#
# Both hold the same files, flat in one folder: divet.exe, its console
# counterpart divet.com, its data pack and shipped divet.dat, Qt's and
# MinGW's libraries (stripped) with the Qt plugins the program loads and Qt's
# translations, the README and the licences. The portable folder keeps the
# language setting beside the program. The installer (NSIS, made from our own NSIS.template.in here) puts
# the folder into the user's own programs folder or, for every user, into
# Program Files, adds it to the Start menu and to the list of installed
# programs, and ships the marker that tells the program it is installed, so
# that it keeps each user's setting in the user's application-data folder and
# never writes into its own folder.

set(divet_windows_packaging ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS divet divetconsole RUNTIME DESTINATION .)
install(FILES
  ${DIVET_PROGRAM_FOLDER}/divette.mdb
  ${DIVET_PROGRAM_FOLDER}/sureler.dat
  ${DIVET_DEFAULT_SETTING}
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt
  ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/node_modules/quran-json/LICENSE.txt
  DESTINATION . RENAME CC-BY-SA-4.0.txt)

# Qt and MinGW, beside the program where Windows looks first; the plugins in
# the folders Qt looks for them beside its libraries. shipped_libraries: their
# places in the folder.
set(shipped_libraries)
foreach(library ${DIVET_WINDOWS_QT_BIN}/Qt6Core.dll ${DIVET_WINDOWS_QT_BIN}/Qt6Gui.dll
                ${DIVET_WINDOWS_QT_BIN}/Qt6Widgets.dll ${DIVET_MINGW_RUNTIME})
  install(FILES ${library} DESTINATION .)
  get_filename_component(name ${library} NAME)
  list(APPEND shipped_libraries ${name})
endforeach()
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
foreach(plugin platforms/qwindows.dll styles/qwindowsvistastyle.dll
               imageformats/qjpeg.dll imageformats/qico.dll)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${qt_plugins}/${plugin} DESTINATION ${folder})
  list(APPEND shipped_libraries ${plugin})
endforeach()
# The libraries come with their symbol tables, more than half of their size
# and of no use to the program. A stripping install (cpack, as
# CPACK_STRIP_FILES below asks, or `cmake --install --strip`) strips the
# copies it has installed, as it strips the programs; the Qt they come from
# stays as it is.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(library ${shipped_libraries})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${library}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
# Qt's translations (crossbuild.cmake), for Qt's own words in Turkish, in the
# folder beside the program that it looks in.
install(FILES ${DIVET_QT_TRANSLATIONS} DESTINATION translations)
# Qt's licence, which its libraries here are shared under.
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME Qt-LGPL-3.0.txt)

set(CPACK_PACKAGE_NAME Divet)
set(CPACK_PACKAGE_VENDOR "Divet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader in Turkish and English translation")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME divet-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Divet)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Divet)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR ZIP NSIS)

# The installer, from our own template: the program folder for the current
# user or for all users, a Start-menu entry, a desktop shortcut if asked for,
# an uninstaller listed among the installed programs; /S installs and
# uninstalls without a word.
set(CPACK_MODULE_PATH ${divet_windows_packaging})
set(CPACK_NSIS_PACKAGE_NAME "Divet ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Divet")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/app.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/app.ico)
# The project's web address, as the About window gives it.
set(CPACK_NSIS_URL_INFO_ABOUT "https://tanzil.net/")
# The installer shows the program's licence (NSIS wants a .txt).
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/packaging/LICENSE.txt COPYONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/packaging/LICENSE.txt)
# The marker of an installed program, beside it, as the Debian package has
# it: installed by the installer alone, so the zip's folder stays portable.
set(CPACK_DIVET_INSTALLED_MARKER ${divet_windows_packaging}/divet.packaged)
include(CPack)

configure_file(${divet_windows_packaging}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt @ONLY)
