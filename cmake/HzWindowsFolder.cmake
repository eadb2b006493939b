# The Windows game folder build-win/game/ and its zip (`cpack -G ZIP`). The
# programs are cross-built here; the data (pictures, music, stages, demo
# replays) is what the native build's asset compilers made, since those are
# host programs. The folder also gets the DLLs the programs load, the font the
# game draws its text with, and the licence texts of everything it carries.
set(HZ_NATIVE_GAME_DIR ${PROJECT_SOURCE_DIR}/build/game CACHE PATH
    "The native build's game folder, where the Windows folder takes its data from")
# With no fontconfig on Windows, FreeType draws the game's text from these
# files in resource/: the four IPA faces the Linux game finds installed, so
# every face draws the same pixels.
set(HZ_WIN_FONTS
  /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
  /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf)

# Where the DLLs come from besides the dependency prefix: the MinGW runtime.
set(hz_dll_dirs ${HZ_WIN_PREFIX}/bin)
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir ${path} DIRECTORY)
  get_filename_component(dir ${dir} REALPATH)
  list(APPEND hz_dll_dirs ${dir})
endforeach()

hz_shipped_data_names(hz_win_data)
set(hz_win_programs $<TARGET_FILE:hobunz> $<TARGET_FILE:hzsEditDLL>)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/HzWindowsFolderConfig.cmake CONTENT "
set(NATIVE \"${HZ_NATIVE_GAME_DIR}\")
set(GAME \"${HZ_GAME_DIR}\")
set(DATA \"${hz_win_data}\")
set(STARTER \"${PROJECT_SOURCE_DIR}/assets/starter/hobunz.ini\")
set(FONTS \"${HZ_WIN_FONTS}\")
set(PROGRAMS \"${hz_win_programs}\")
set(PREFIX \"${HZ_WIN_PREFIX}\")
set(DLL_DIRS \"${hz_dll_dirs}\")
set(OBJDUMP \"${CMAKE_OBJDUMP}\")
set(DLL_LIST \"${CMAKE_BINARY_DIR}/game-dlls.txt\")
")
add_custom_target(hz_win_folder ALL
  COMMAND ${CMAKE_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/HzWindowsFolderConfig.cmake
          -P ${PROJECT_SOURCE_DIR}/cmake/HzWindowsAssemble.cmake
  COMMENT "Assembling the Windows game folder"
  VERBATIM)
add_dependencies(hz_win_folder hobunz hzsEditDLL)

# The zip holds what the folder was assembled from, never files a run of the
# game left there (its settings, replays, screenshots).
install(TARGETS hobunz RUNTIME DESTINATION .)
install(TARGETS hzsEditDLL RUNTIME DESTINATION . ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(DIRECTORY ${HZ_GAME_DIR}/resource ${HZ_GAME_DIR}/licenses DESTINATION .)
list(TRANSFORM hz_win_data PREPEND ${HZ_GAME_DIR}/)
install(FILES ${hz_win_data} ${PROJECT_SOURCE_DIR}/assets/starter/hobunz.ini DESTINATION .)
install(CODE "
  file(STRINGS \"${CMAKE_BINARY_DIR}/game-dlls.txt\" dlls)
  list(TRANSFORM dlls PREPEND \"${HZ_GAME_DIR}/\")
  file(INSTALL \${dlls} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME hobunz)
set(CPACK_PACKAGE_VENDOR "hobunz")
set(CPACK_PACKAGE_FILE_NAME hobunz-${PROJECT_VERSION}-win64)
# The folder's programs keep their debug information; the zip's do not.
set(CPACK_STRIP_FILES ON)
include(CPack)
