# One static library per folder; sources are found by glob so a new file needs no edit here.
function(zk_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        target_compile_definitions(${name} PRIVATE ZK_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One GoogleTest program per test folder; ctest lists each case.
function(zk_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    # Link-time optimisation speeds up the game, not its tests; inlined test code only draws
    # GCC 12's false bound warnings.
    set_property(TARGET ${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION OFF)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zk_test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE ZK_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
                                               ZK_BUILD_DIR="${CMAKE_BINARY_DIR}")
    # A list inside gtest_discover_tests' PROPERTIES loses all but its first item, so the test
    # environment is set by running each test (and its listing) through `cmake -E env`.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
        SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ZK_DATA_DIR=${CMAKE_BINARY_DIR}/test-data-guard
        ZK_CACHE_DIR=${CMAKE_BINARY_DIR}/test-cache-guard)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

function(zk_bench name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE zk_game benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE ZK_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
    set_property(GLOBAL APPEND PROPERTY ZK_BENCHES ${name})
endfunction()
