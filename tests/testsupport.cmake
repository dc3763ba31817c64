# The fixtures that the windowed tests and the benchmarks share
# (testsupport.h): a working directory with the pictures, the friend that
# reaches the main window's state, the boxes' catchers, the generator's seed,
# drags and waits. Included by tests/CMakeLists.txt, and by bench/ when the
# tests are not configured.
add_library(trimbola_testsupport INTERFACE)
target_sources(trimbola_testsupport INTERFACE ${CMAKE_CURRENT_LIST_DIR}/testsupport.h)
target_include_directories(trimbola_testsupport INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(trimbola_testsupport INTERFACE trimbola_core Qt6::Test)
target_compile_definitions(trimbola_testsupport INTERFACE TRIMBOLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
