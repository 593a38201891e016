# gh_library(NAME DEPS ...): a static library of every .cpp in the calling folder.
# Include paths are rooted at src/, so code writes #include "engine/scene/scene.h".
function(gh_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    # A folder of headers only (or one just started).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# gh_test(NAME [OPENS_GL] DEPS ...): one test executable of every .cpp in the calling tests folder.
# OPENS_GL: the tests open a GL context, whose driver keeps memory until exit; leak checks
# under the sanitizers would report the driver, not us.
function(gh_test name)
  cmake_parse_arguments(ARG "OPENS_GL" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE GOBBLEHOG_DATA_DIR="${GOBBLEHOG_DATA_DIR}")
  if(SANITIZE AND ARG_OPENS_GL)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/no_leak_check.cpp)
  endif()
  # No test may open a real sound device.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()
