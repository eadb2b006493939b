# hz_library(name folder [LIBS ...]): one static library from every .cpp of a
# folder, so that parallel work on a subsystem only has to drop files in.
# A file ending in Windows.cpp is built only for Windows, one ending in
# Posix.cpp everywhere else: the two sides of one seam.
function(hz_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;GLOB" ${ARGN})
  if(NOT ARG_GLOB)
    set(ARG_GLOB *.cpp)
  endif()
  set(patterns)
  foreach(g ${ARG_GLOB})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${g})
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  hz_for_this_system(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A subsystem whose first sources are still being written.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_LIBS})
  if(sources)
    hz_unity(${name})
  endif()
endfunction()

# hz_unity(target): compiles the target's sources in batches, one compiler run
# per batch, so the common headers are read once per batch instead of once
# per file.
# <windows.h> defines macros (LoadImage, CreateFont, ...) that would rename
# what the files batched after it declare, so the files that include it
# (*Windows.cpp, windows/) build alone.
function(hz_unity target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${HZ_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${HZ_UNITY_BATCH_SIZE})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "(Windows\\.cpp|/windows/[^/]*\\.cpp)$")
  if(sources)
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# hz_for_this_system(var): drops from the list the files of the other system.
function(hz_for_this_system var)
  set(files ${${var}})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "Posix\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX "Windows\\.cpp$")
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# hz_test(name folder LIBS ...): one GoogleTest program from every .cpp of a
# tests/ subfolder.
function(hz_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} hz_testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "HZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # Where the build assembles the game folder, for tests that use its files.
  target_compile_definitions(${name} PRIVATE HZ_BUILT_GAME_DIR="${HZ_GAME_DIR}")
endfunction()

# hz_program_libs(var): the libraries a benchmark or fuzz program links: the
# game's, plus the two tools' model libraries when they are built.
function(hz_program_libs var)
  set(libs hz_game hz_platform hz_data)
  foreach(lib hz_editor_model hz_config_model)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${var} ${libs} PARENT_SCOPE)
endfunction()
