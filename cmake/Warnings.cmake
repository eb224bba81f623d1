# Warnings are errors on our own code only; third-party headers come in as system includes.
# GCC 12 reports false -Wrestrict and -Wmaybe-uninitialized inside libstdc++'s string code at -O3.
# Clang knows no -Wrestrict. With the sanitizers GCC also reports false -Wmaybe-uninitialized in
# libstdc++'s std::function and regex code (its instrumentation hides the initialisation).
function(sc_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
                                             $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    if(SC_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()

# One static library per platform module or game folder: sc_library(name SOURCES ... DEPS ...)
function(sc_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    sc_warnings(${name})
endfunction()

# A GoogleTest executable whose tests ctest lists one by one.
function(sc_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE SC_CONTENT_DIR="${SC_CONTENT_DIR}"
                                               SC_BINARY_DIR="${PROJECT_BINARY_DIR}")
    sc_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
