tz_add_bench(bench_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsStepBench.cpp)
tz_add_bench(bench_polygon_split ${CMAKE_CURRENT_LIST_DIR}/PolygonSplitBench.cpp)
# The vehicle scene is also built directly on Box2D, for the ratio of the two steps.
tz_add_bench(bench_vehicle_step ${CMAKE_CURRENT_LIST_DIR}/VehicleStepBench.cpp)
target_link_libraries(bench_vehicle_step PRIVATE box2d::box2d)
