# What `cmake --install` puts under the prefix: the programs in bin/, the
# stage compiler library in lib/, and the read-only data the game ships
# (pictures, stage collections with their projects and chip sheets, demo
# replays, starter settings) in share/hobunz/, which the programs find as
# ../share/hobunz beside themselves.
include(GNUInstallDirs)
set(HZ_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/hobunz)

install(DIRECTORY ${HZ_GAME_DIR}/resource DESTINATION ${HZ_SHARE_DIR})
# Only what the build wrote: the game folder may also hold the player's own
# replays and screenshots.
hz_shipped_data_names(hz_shipped_files)
list(TRANSFORM hz_shipped_files PREPEND ${HZ_GAME_DIR}/)
install(FILES ${hz_shipped_files} DESTINATION ${HZ_SHARE_DIR})
# Read in place of a missing hobunz.ini: a user's first settings.
install(FILES ${PROJECT_SOURCE_DIR}/assets/starter/hobunz.ini DESTINATION ${HZ_SHARE_DIR})

# The tools and the library are made by their own folders, when present.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL hz_install_programs)
function(hz_install_programs)
  foreach(t hobunz hzsEdit hzConfig)
    if(TARGET ${t})
      install(TARGETS ${t} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
  endforeach()
  # The tools load the stage compiler library by name: an installed tool
  # finds it in the install's own library folder, wherever the prefix is.
  file(RELATIVE_PATH lib_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  foreach(t hzsEdit hzConfig)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
    endif()
  endforeach()
  if(TARGET hzsEditDLL)
    install(TARGETS hzsEditDLL LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endfunction()

# Menu entries and icons. The tools' entries come with their programs.
set(HZ_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/assets/desktop)
function(hz_install_desktop_entry program)
  install(CODE "set(HZ_ENTRY \"${HZ_DESKTOP_DIR}/org.hobunz.${program}.desktop\")
    set(HZ_PROGRAM ${program})
    set(HZ_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(HZ_APPDIR \"${CMAKE_INSTALL_DATADIR}/applications\")
    set(HZ_STAGING \"${CMAKE_BINARY_DIR}/desktop-entries\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")
endfunction()
hz_install_desktop_entry(hobunz)
install(FILES ${HZ_DESKTOP_DIR}/org.hobunz.hobunz.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "hobunz.png")
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL hz_install_tool_entries)
function(hz_install_tool_entries)
  foreach(t hzsEdit hzConfig)
    if(TARGET ${t})
      hz_install_desktop_entry(${t})
      install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
              FILES_MATCHING PATTERN "${t}.png")
    endif()
  endforeach()
endfunction()

# `cpack -G DEB`: a Debian package installed under /usr whose dependencies
# are worked out from the libraries the programs link.
set(CPACK_PACKAGE_NAME hobunz)
set(CPACK_PACKAGE_VENDOR "hobunz")
set(CPACK_PACKAGE_CONTACT "hobunz developers <hobunz@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Jump-action game where Hobun collects bananas")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
