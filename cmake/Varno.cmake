# Module targets and their include roots.
#
# Headers are included by their path from the project root ("engine/runtime/FrameLoop.h"),
# but a target does not see the whole tree: each module folder publishes its own headers
# under an include root of its own in the build folder (links to the sources), and a target
# sees only its own root and those of the targets it lists in DEPS (and theirs). Including a
# header of a module that is not declared fails to compile, so the DEPS lists are the
# dependency graph as it is, and scripts/check-layers keeps that graph pointing downward.

include(GoogleTest)

set(VARNO_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# The include root of the module folder being configured: every header under it, except those
# of nested module folders (folders with a CMakeLists.txt of their own), which publish their own.
function(_varno_include_root out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "__" key "${folder}")
  set(root ${VARNO_INCLUDE_ROOTS}/${key})
  get_property(published GLOBAL PROPERTY VARNO_PUBLISHED_${key})
  if(NOT published)
    set_property(GLOBAL PROPERTY VARNO_PUBLISHED_${key} TRUE)
    file(REMOVE_RECURSE ${root})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp ${CMAKE_CURRENT_SOURCE_DIR}/*.inl)
    foreach(header ${headers})
      get_filename_component(dir ${header} DIRECTORY)
      set(nested FALSE)
      while(dir)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
          set(nested TRUE)
          break()
        endif()
        get_filename_component(dir ${dir} DIRECTORY)
      endwhile()
      if(NOT nested)
        get_filename_component(link_dir ${root}/${folder}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${link_dir})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${root})
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# varno_module(<target> [SOURCES ...] [DEPS ...])
# One library target per module folder (a folder may hold several targets; they share its
# include root).
function(varno_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _varno_include_root(root)
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test code may include shared test support by its path ("tests/game/support/..."); the
# production tree it sees is still only what its DEPS declare.
set(VARNO_TEST_ROOT ${VARNO_INCLUDE_ROOTS}/__tests)
file(MAKE_DIRECTORY ${VARNO_TEST_ROOT})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${VARNO_TEST_ROOT}/tests SYMBOLIC)

# varno_test(<name> SOURCES ... DEPS ... [TIMEOUT seconds])
# A GoogleTest executable; each of its cases is a CTest test of its own, so a failure names
# the case and cases run in parallel.
function(varno_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${VARNO_TEST_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  varno_discover_tests(${name} ${ARG_TIMEOUT})
endfunction()

# Registers every case of a GoogleTest executable with CTest, listed when the tests run (not
# while building, so a build never runs test code). Each case is labelled with its
# executable, so a pass over some suites picks them with `ctest -L`.
function(varno_discover_tests target timeout)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${timeout} LABELS ${target} ${ARGN})
endfunction()

# Adds every child folder that has a CMakeLists.txt, so a new module folder joins the
# build without touching its parent.
function(varno_add_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
