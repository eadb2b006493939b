# Puts SOURCE at TARGET unless a file is there already: the player's own
# settings are never replaced by a build.
if(NOT EXISTS "${TARGET}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
