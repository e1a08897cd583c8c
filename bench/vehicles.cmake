# Vehicle search on the registry of the benchmark database.
add_executable(bench_vehiclesearch ${CMAKE_CURRENT_LIST_DIR}/bench_vehiclesearch.cpp)
target_link_libraries(bench_vehiclesearch PRIVATE tramonel_core)
add_dependencies(benchmarks bench_vehiclesearch)
