tz_add_bench(bench_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsStepBench.cpp)
tz_add_bench(bench_polygon_split ${CMAKE_CURRENT_LIST_DIR}/PolygonSplitBench.cpp)
