# Trip search listings and statement: the program against its bare statements.
add_executable(bench_tripsearch ${CMAKE_CURRENT_LIST_DIR}/bench_tripsearch.cpp)
target_link_libraries(bench_tripsearch PRIVATE tramonel_core)
add_dependencies(benchmarks bench_tripsearch)
