# Links the counting operator new, so the frame cases also report heap allocations per frame.
tz_add_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp ${CMAKE_CURRENT_LIST_DIR}/../gameplay/AllocationCounter.cpp)
