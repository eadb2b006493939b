# Run at install time: installs a menu entry whose Exec line names the
# installed program by its full path (quoted), so the entry starts it
# whatever PATH holds, from whichever folder the desktop starts it in.
# Needs HZ_ENTRY (the entry's source), HZ_PROGRAM, HZ_BINDIR and HZ_APPDIR
# (both relative to the prefix) and HZ_STAGING (a folder of the build).
file(READ "${HZ_ENTRY}" entry)
string(REPLACE "\nExec=${HZ_PROGRAM}\n" "\nExec=\"${CMAKE_INSTALL_PREFIX}/${HZ_BINDIR}/${HZ_PROGRAM}\"\n"
       entry "${entry}")
get_filename_component(name "${HZ_ENTRY}" NAME)
file(WRITE "${HZ_STAGING}/${name}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${HZ_APPDIR}" TYPE FILE FILES "${HZ_STAGING}/${name}")
