# Stops the build with a clear message when the quran-json package is missing.
# Usage: cmake -DPACKAGE=<folder> -DSOURCE_DIR=<repo> -P requirequranjson.cmake
if(NOT EXISTS "${PACKAGE}/package.json")
  message(FATAL_ERROR
    "The data pack needs the quran-json package, which is missing from ${PACKAGE}.\n"
    "Run `npm ci` in ${SOURCE_DIR}, then build again.")
endif()
