# The portable program folder: `cmake --install <build> --prefix <folder>`
# fills it, and cpack (or the `package` target) makes a tarball of it that
# runs wherever it is unpacked. Everything lies flat in the folder, because
# the program looks for its data pack beside itself and keeps its language
# setting there. Qt and libmdb come from the system's packages (README.txt
# lists them), so the folder holds no libraries and no RPATH is needed.

set(divet_packaging ${CMAKE_CURRENT_LIST_DIR})

# The folder must be the user's own, since the program writes its setting
# beside itself; /usr/local would get the files strewn into it and refuse
# the setting. So a plain `cmake --install` goes to ~/Programs/divet.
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
install(PROGRAMS ${divet_packaging}/install-desktop-entry.sh DESTINATION .)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME divet)
set(CPACK_PACKAGE_VENDOR "Divet")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader in Turkish and English translation")
set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES TRUE)
include(CPack)

# The README names the tarball, so it is filled in once CPack has named it.
configure_file(${divet_packaging}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/README.txt @ONLY)
