# Jet writer: time to write a table the size of the data pack.
add_executable(bench_jetwriter ${CMAKE_CURRENT_LIST_DIR}/jetwriter_bench.cpp)
target_link_libraries(bench_jetwriter PRIVATE divet_tablelayout Qt6::Test)
