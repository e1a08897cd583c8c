# Trip search list and statement against the joined-then-grouped form.
add_executable(bench_tripsearch
  ${CMAKE_CURRENT_LIST_DIR}/bench_tripsearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TripSearchJoined.cpp ${CMAKE_CURRENT_LIST_DIR}/TripSearchJoined.h)
target_link_libraries(bench_tripsearch PRIVATE tramonel_core)
add_dependencies(benchmarks bench_tripsearch)
