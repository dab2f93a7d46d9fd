# Search benchmark: a term that hits every verse, end to end, against a
# plain list widget filled with the same lines.
add_executable(searchbench ${CMAKE_CURRENT_LIST_DIR}/searchbench.cpp)
target_link_libraries(searchbench PRIVATE divet_ui)
