# The portable program folder: `cmake --install <build> --prefix <folder>`
# fills it, and cpack (or the `package` target) makes a tarball of it that
# runs wherever it is unpacked. Everything lies flat in the folder, because
# the program looks for its data pack beside itself and keeps its language
# setting there. Qt comes from the system's packages (README.txt lists
# them), so the folder holds no libraries and no RPATH is needed.

set(divet_packaging ${CMAKE_CURRENT_LIST_DIR})

if(WIN32)
  include(${divet_packaging}/windows/packaging.cmake)
  return()
endif()

# The folder should be the user's own, where the program keeps its setting
# beside itself; /usr/local would get the files strewn into it. So a plain
# `cmake --install` goes to ~/Programs/divet.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/Programs/divet" CACHE PATH "The program folder to install into" FORCE)
endif()

install(TARGETS divet RUNTIME DESTINATION .)
install(FILES
  ${DIVET_PROGRAM_FOLDER}/divette.mdb
  ${DIVET_PROGRAM_FOLDER}/sureler.dat
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt
  # assets/app.ico made larger without smoothing:
  # convert 'assets/app.ico[0]' -filter point -resize 128x128 -strip PNG32:packaging/divet.png
  ${divet_packaging}/divet.png
  DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/node_modules/quran-json/LICENSE.txt
  DESTINATION . RENAME CC-BY-SA-4.0.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(PROGRAMS ${divet_packaging}/install-desktop-entry.sh DESTINATION .)
# The shipped divet.dat starts a fresh folder in the default language; one
# already in the folder holds the user's choice and stays as it is.
install(CODE "
  set(setting \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/divet.dat\")
  if(EXISTS \"\${setting}\" OR IS_SYMLINK \"\${setting}\")
    message(STATUS \"Kept: \${setting}\")
  else()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE FILE FILES \"${DIVET_DEFAULT_SETTING}\")
  endif()")


# The Debian package (cpack -G DEB): the same program installed for every
# user. The marker divet.packaged beside the program makes it keep each
# user's language setting in ~/.config/divet, starting from the divet.dat
# shipped here, and never write into /usr/lib/divet, not even as root. These
# rules belong to the component "system", which a plain `cmake --install`
# leaves out.
set(DIVET_APP_ID io.github.divet.Divet)
set(system_source ${divet_packaging}/system)
set(system_build ${CMAKE_CURRENT_BINARY_DIR}/packaging/system)
set(system_rule COMPONENT system EXCLUDE_FROM_ALL)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS divet RUNTIME DESTINATION lib/divet ${system_rule})
install(FILES ${DIVET_PROGRAM_FOLDER}/divette.mdb ${DIVET_PROGRAM_FOLDER}/sureler.dat
              ${DIVET_DEFAULT_SETTING} ${system_source}/divet.packaged
        DESTINATION lib/divet ${system_rule})
# divet on the PATH: a link the program follows back to its folder.
file(MAKE_DIRECTORY ${system_build}/bin)
file(CREATE_LINK ../lib/divet/divet ${system_build}/bin/divet SYMBOLIC)
install(FILES ${system_build}/bin/divet DESTINATION bin ${system_rule})

install(FILES ${system_source}/${DIVET_APP_ID}.desktop DESTINATION share/applications ${system_rule})
configure_file(${system_source}/${DIVET_APP_ID}.metainfo.xml.in
               ${system_build}/${DIVET_APP_ID}.metainfo.xml @ONLY)
install(FILES ${system_build}/${DIVET_APP_ID}.metainfo.xml DESTINATION share/metainfo ${system_rule})
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/divet-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${DIVET_APP_ID}.png ${system_rule})
endforeach()

# The manual page and the changelog go compressed, as Debian has them.
find_program(DIVET_GZIP gzip REQUIRED)
foreach(page divet.1 changelog)
  configure_file(${system_source}/${page}.in ${system_build}/${page} @ONLY)
  execute_process(COMMAND ${DIVET_GZIP} -9nkf ${system_build}/${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${system_build}/divet.1.gz DESTINATION share/man/man1 ${system_rule})
add_custom_command(
  OUTPUT ${system_build}/copyright
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${system_source}/copyright.in -DPACKAGE=${PROJECT_SOURCE_DIR}/node_modules/quran-json
          -DOUTPUT=${system_build}/copyright -P ${system_source}/makecopyright.cmake
  DEPENDS ${system_source}/copyright.in ${system_source}/makecopyright.cmake
  COMMENT "Writing the package's copyright file"
  VERBATIM
)
add_custom_target(packagecopyright ALL DEPENDS ${system_build}/copyright)
install(FILES ${system_build}/copyright ${system_build}/changelog.gz
        DESTINATION share/doc/divet ${system_rule})

set(CPACK_DEBIAN_PACKAGE_NAME divet)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Divet developers <divet@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Divet shows the Quran one verse at a time, in the Turkish translation of
the Diyanet or in the English translation Saheeh International. It lists the
114 suras, gives background information on each (in Turkish) and searches
every verse of the current language. It remembers the chosen language for
each user.")
# The libraries come from the program's own links (Qt 6 widgets);
# the fonts the windows ask for, and Qt's translations, which give Qt's own
# words (message box buttons, edit menus) in the user's language, are named
# here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${divet_packaging}/cpackgenerators.cmake)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME divet)
set(CPACK_PACKAGE_VENDOR "Divet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader in Turkish and English translation")
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES TRUE)
include(CPack)

# The README names the tarball, so it is filled in once CPack has named it.
configure_file(${divet_packaging}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt @ONLY)
