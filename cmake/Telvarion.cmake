# Small helpers shared by every folder's CMakeLists.txt.

# Adds every direct subfolder of the current source folder that holds a CMakeLists.txt.
# Each area of the code owns its own folder, so nobody edits a shared list to add one.
function(telvarion_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Adds `root` and every folder below it, at any depth, that holds a CMakeLists.txt, so a test
# folder nested as deep as the source folder it mirrors is picked up by itself.
function(telvarion_add_folders_below root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${root}/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(folder "${list_file}" DIRECTORY)
    add_subdirectory("${folder}")
  endforeach()
endfunction()

# telvarion_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [DESKTOP])
# A GoogleTest executable registered with CTest, one CTest entry per test case. DESKTOP: it
# tests or runs on a desktop backend (SDL2, espeak-ng, OpenCV, the JVM), so it is built only
# with TELVARION_DESKTOP; every other unit and component test must run without them
# (the test NoDesktopLibraries, tests/CMakeLists.txt, checks their executables).
function(telvarion_test name)
  cmake_parse_arguments(T "DESKTOP" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_DESKTOP AND NOT TELVARION_DESKTOP)
    return()
  endif()
  if(NOT T_DESKTOP AND T_LABELS MATCHES "^(unit|component)$")
    set_property(GLOBAL APPEND PROPERTY TELVARION_PHONE_TESTS ${name})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TELVARION_ASSETS_DIR="${TELVARION_ASSETS_DIR}"
    TELVARION_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()

# telvarion_test_again(NAME PREFIX p. SETTING VARIABLE LABELS x): the tests of NAME once more,
# under ctest names starting with p., with VARIABLE=1 in their environment. A test that exits with
# 77 (what the setting asks for is not installed) is reported as skipped with its reason.
function(telvarion_test_again name)
  cmake_parse_arguments(A "" "PREFIX;SETTING" "LABELS" ${ARGN})
  if(NOT TARGET ${name})
    return()
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${A_PREFIX}" DISCOVERY_TIMEOUT 60 PROPERTIES
    LABELS "${A_LABELS}" SKIP_RETURN_CODE 77
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    ENVIRONMENT_MODIFICATION "${A_SETTING}=set:1")
endfunction()

# telvarion_bench(NAME SOURCES a.cpp LIBS lib1)
function(telvarion_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TELVARION_ASSETS_DIR="${TELVARION_ASSETS_DIR}")
endfunction()
