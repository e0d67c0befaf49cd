tz_add_bench(bench_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsStepBench.cpp)
