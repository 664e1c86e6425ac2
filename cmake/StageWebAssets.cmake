# Gathers the assets the web page packs (cmake -P): the shipped tables and
# texts, the generated sprites, sounds and font subsets. Long music goes in
# as Ogg Vorbis (the game finds .ogg where there is no .wav), which is a
# tenth of the download; short effects stay WAV, decoded at no cost.
#   -DSRC=assets -DGENERATED=build/default/assets -DOUT=dir -DOGGENC=path -DSTAMP=file
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(COPY "${SRC}/" DESTINATION "${OUT}")
file(COPY "${GENERATED}/" DESTINATION "${OUT}" PATTERN "Music" EXCLUDE)
file(GLOB music "${GENERATED}/Sounds/Music/*.wav")
file(MAKE_DIRECTORY "${OUT}/Sounds/Music")
foreach(wav IN LISTS music)
  get_filename_component(name "${wav}" NAME_WE)
  execute_process(COMMAND "${OGGENC}" --quiet -q 3 -o "${OUT}/Sounds/Music/${name}.ogg" "${wav}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "oggenc failed on ${wav}")
  endif()
endforeach()
if(NOT EXISTS "${OUT}/Fonts/NotoSansCJK-KR-Regular.otf")
  message(FATAL_ERROR "No font subsets in ${GENERATED}/Fonts (the desktop build's bp_fonts target makes them)")
endif()
file(TOUCH "${STAMP}")
