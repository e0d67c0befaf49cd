tz_add_bench(bench_run ${CMAKE_CURRENT_LIST_DIR}/RunBench.cpp)
# A drop's whole frame beside the bare physics step of the same world, and its software draw.
# Links the counting operator new, so it also reports heap allocations per frame.
tz_add_bench(bench_frame ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
