tz_add_bench(bench_platform ${CMAKE_CURRENT_LIST_DIR}/PreferencesBench.cpp ${CMAKE_CURRENT_LIST_DIR}/VideoBench.cpp)
