# One static library per layer, made of every source under its folder.
function(hf_layer_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    # A layer with no sources yet still links.
    file(WRITE ${CMAKE_BINARY_DIR}/empty_${name}.cpp "")
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
  endif()
endfunction()

# A test executable of every *_test.cpp under a folder, registered with CTest.
function(hf_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # support/TestNames.h for every suite, whichever layer it tests.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # ctest takes the names the cases give themselves: CMake's "pretty values" would paste the
  # parameter's printed bytes into them.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
