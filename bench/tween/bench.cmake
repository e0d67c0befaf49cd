tz_add_bench(bench_tween ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp)
