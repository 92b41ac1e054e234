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

# varno_loadable_module(<target> SOURCES ... ARCHIVES ...)
# A shared library the program loads at run time (dlopen) beside itself, for what only some
# runs need. It holds its sources and the module libraries listed in ARCHIVES; everything
# else those depend on (the rest of the engine) it takes from the program that loads it,
# which must name it with varno_module_host. What ARCHIVES link outside the project (system
# libraries) the module links itself, so a program that never loads it never loads them.
function(varno_loadable_module target)
  cmake_parse_arguments(ARG "" "" "SOURCES;ARCHIVES" ${ARGN})
  _varno_include_root(root)
  # Compiled against the archives' headers; linked only with their files, below.
  add_library(${target}_objects OBJECT ${ARG_SOURCES})
  target_include_directories(${target}_objects PRIVATE ${root})
  target_link_libraries(${target}_objects PRIVATE ${ARG_ARCHIVES})
  set_target_properties(${target}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(${target} MODULE $<TARGET_OBJECTS:${target}_objects>)
  add_dependencies(${target} ${ARG_ARCHIVES})
  # The archives may belong to folders configured later: their links are read once every
  # folder is in.
  # (A deferred call reads its arguments when it runs: they are written out here.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _varno_link_loadable_module ${target} ${ARG_ARCHIVES})")
endfunction()

function(_varno_link_loadable_module target)
  set(files)
  set(outside)
  foreach(archive ${ARGN})
    set_target_properties(${archive} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    list(APPEND files $<TARGET_FILE:${archive}>)
    get_target_property(deps ${archive} INTERFACE_LINK_LIBRARIES)
    foreach(dep ${deps})
      if(NOT (dep MATCHES "^(varno|zaffle)_" AND TARGET ${dep}))
        list(APPEND outside ${dep})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  target_link_libraries(${target} PRIVATE -Wl,--start-group ${files} -Wl,--end-group ${outside})
endfunction()

# varno_module_host(<program> <module>)
# The program provides what the module takes from it: every engine symbol the module names
# is linked into the program (even where the program itself never calls it) and exported
# to the module - those only, so the program's own symbols stay bound inside it.
function(varno_module_host program module)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${module}-symbols.list)
  set(extern ${CMAKE_CURRENT_BINARY_DIR}/${module}-symbols.ld)
  add_custom_command(OUTPUT ${list} ${extern}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:${module}> -DLIST=${list} -DEXTERN=${extern}
            -P ${PROJECT_SOURCE_DIR}/cmake/ModuleSymbols.cmake
    DEPENDS ${module} ${PROJECT_SOURCE_DIR}/cmake/ModuleSymbols.cmake
    COMMENT "Symbols ${program} provides to ${module}")
  add_custom_target(${module}_symbols DEPENDS ${list} ${extern})
  add_dependencies(${program} ${module}_symbols)
  # The EXTERN script comes before the libraries on the link line, so the archive members
  # it names are pulled in.
  target_link_options(${program} PRIVATE ${extern} "LINKER:--dynamic-list=${list}")
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${list} ${extern})
endfunction()
