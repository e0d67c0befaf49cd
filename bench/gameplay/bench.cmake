tz_add_bench(bench_run ${CMAKE_CURRENT_LIST_DIR}/RunBench.cpp)
# A drop's whole frame beside the bare physics step of the same world, and its software draw.
tz_add_bench(bench_frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
