# Jet4 writer: time to write a table the size of the data pack.
add_executable(bench_jet4writer ${CMAKE_CURRENT_LIST_DIR}/jet4writer_bench.cpp)
target_link_libraries(bench_jet4writer PRIVATE divet_tablelayout Qt6::Test)
