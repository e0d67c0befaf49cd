tz_add_bench(bench_core ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp)
tz_add_bench(bench_world_reuse ${CMAKE_CURRENT_LIST_DIR}/WorldReuseBench.cpp)
tz_add_bench(bench_scale ${CMAKE_CURRENT_LIST_DIR}/ScaleBench.cpp)
