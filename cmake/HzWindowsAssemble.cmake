# Run at build time (cmake -P) with CONFIG, the file HzWindowsFolder.cmake
# generates: fills the Windows game folder.
cmake_policy(VERSION 3.25)
include(${CONFIG})

if(NOT EXISTS "${NATIVE}/resource/main.gif")
  message(FATAL_ERROR "No game data in ${NATIVE}: build the native game folder first "
                      "(scripts/build release hz_game_folder)")
endif()
# file(COPY) skips files whose time stamps match, so a rebuild copies little.
file(COPY "${NATIVE}/resource" DESTINATION "${GAME}")
foreach(name ${DATA})
  file(COPY "${NATIVE}/${name}" DESTINATION "${GAME}")
endforeach()
# The player's own settings are never replaced.
if(NOT EXISTS "${GAME}/hobunz.ini")
  file(COPY "${STARTER}" DESTINATION "${GAME}")
endif()
file(COPY ${FONTS} DESTINATION "${GAME}/resource")
foreach(program ${PROGRAMS})
  file(COPY "${program}" DESTINATION "${GAME}")
endforeach()

# The licence of a file Debian installed: its package's copyright file.
function(copy_debian_licence path)
  get_filename_component(path "${path}" REALPATH)
  execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "No Debian package owns ${path}, so its licence is unknown")
  endif()
  string(REGEX REPLACE "[:,].*" "" package "${owner}")
  file(COPY "/usr/share/doc/${package}/copyright" DESTINATION "${GAME}/licenses/${package}")
endfunction()

# Every library built into the prefix is linked into the game. Made afresh,
# so a library no longer carried leaves no licence behind.
file(REMOVE_RECURSE "${GAME}/licenses")
file(COPY "${PREFIX}/share/hobunz-deps/licenses/" DESTINATION "${GAME}/licenses")
foreach(font ${FONTS})
  copy_debian_licence("${font}")
endforeach()

# The DLLs the programs import, and the ones those import, found in the
# dependency prefix or the MinGW runtime; any other import is the system's.
set(queue)
foreach(program ${PROGRAMS})
  get_filename_component(name "${program}" NAME)
  list(APPEND queue "${GAME}/${name}")
endforeach()
set(shipped)
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${OBJDUMP} -p "${file}" OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import ${imports})
    string(REGEX REPLACE "DLL Name: " "" dll "${import}")
    string(STRIP "${dll}" dll)
    if(dll IN_LIST shipped)
      continue()
    endif()
    find_file(found_${dll} "${dll}" PATHS ${DLL_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT found_${dll})
      continue()
    endif()
    file(COPY "${found_${dll}}" DESTINATION "${GAME}")
    list(APPEND shipped "${dll}")
    list(APPEND queue "${GAME}/${dll}")
    if(NOT found_${dll} MATCHES "^${PREFIX}/")
      copy_debian_licence("${found_${dll}}")
    endif()
  endforeach()
endwhile()
list(JOIN shipped "\n" lines)
file(WRITE "${DLL_LIST}" "${lines}\n")
