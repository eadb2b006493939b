# The data a game folder ships besides its programs, resource/ and the
# starter settings, as names relative to the folder: the stage collections,
# the editor's projects of them, the chip sheets and hit files those name
# (hz_stagec writes them beside the collections) and the demo replays.
set(HZ_STAGE_SHEETS back.bmp play.bmp front.bmp play.bmp.hzh play-frost.bmp front-frost.bmp play-frost.bmp.hzh)

function(hz_shipped_data_names var)
  set(names 0.hzs 1.hzs 0.hzd 1.hzd ${HZ_STAGE_SHEETS})
  file(STRINGS ${PROJECT_SOURCE_DIR}/tests/replays/demos.txt demo_lines REGEX "^[0-9]")
  list(LENGTH demo_lines demo_count)
  math(EXPR last_demo "${demo_count} - 1")
  foreach(i RANGE ${last_demo})
    # The game's "%03d" numbering.
    math(EXPR padded "1000 + ${i}")
    string(SUBSTRING ${padded} 1 3 number)
    list(APPEND names ${number}.hzr)
  endforeach()
  set(${var} ${names} PARENT_SCOPE)
endfunction()
