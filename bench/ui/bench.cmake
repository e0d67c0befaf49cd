tz_add_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
