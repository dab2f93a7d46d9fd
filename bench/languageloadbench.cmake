# Language application: the two loaders against the data pack, beside
# mdb-export reading the same table.
add_executable(bench_languageload ${CMAKE_CURRENT_LIST_DIR}/languageload_bench.cpp)
target_link_libraries(bench_languageload PRIVATE divet_textdata)
target_compile_definitions(bench_languageload PRIVATE DIVET_PROGRAM_FOLDER="${DIVET_PROGRAM_FOLDER}")
