# Start-up, memory and the language menu on the real windows. These programs
# find their data pack beside themselves, so they share a program folder of
# their own (compare.sh puts the pack and a Turkish setting into it); the
# bare window is built the same way as the floor to compare with.
set(DIVET_BENCH_PROGRAM_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/programfolder)

add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE divet_ui)

add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)

add_executable(bench_languageswitch ${CMAKE_CURRENT_LIST_DIR}/languageswitch_bench.cpp)
target_link_libraries(bench_languageswitch PRIVATE divet_ui)

set_target_properties(startup_probe bare_window bench_languageswitch
                      PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DIVET_BENCH_PROGRAM_FOLDER})
