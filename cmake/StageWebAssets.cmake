# Gathers the assets the web page packs (cmake -P): the shipped tables and
# texts, and the desktop build's shipped sprites, sounds (Ogg Vorbis), font
# subsets and line breaks, in two packages. The first holds what the boot
# and intro screens need (the tables, the settings, the packed faces and
# FIRST, the pictures they draw); it is all a player waits for before the
# logo shows.
# REST holds everything else, fetched behind the intro. The CJK faces stay
# out of both: they are served beside the page, in FONTS, and fetched only
# by a player whose language needs one.
#   -DSRC=assets -DSHIPPED=build/default/shipped-assets -DOUT=dir -DREST=dir
#   -DFONTS=dir -DFIRST=Sprites/a.png;Sprites/Folder;... -DSTAMP=file
file(REMOVE_RECURSE "${OUT}" "${REST}" "${FONTS}")
file(MAKE_DIRECTORY "${OUT}" "${REST}" "${FONTS}")
set(cjk_face "/NotoSansCJK-(KR|JP|SC|TC)-[A-Za-z]+\\.otf$")
file(COPY "${SRC}/" DESTINATION "${OUT}")
file(COPY "${SHIPPED}/Fonts" DESTINATION "${OUT}" REGEX "${cjk_face}" EXCLUDE)
# The generated tables (the line breaks) load with the others in the intro.
if(EXISTS "${SHIPPED}/Table")
  file(COPY "${SHIPPED}/Table" DESTINATION "${OUT}")
endif()
# The generator's manifest serves only the desktop's gallery.
file(COPY "${SHIPPED}/" DESTINATION "${REST}" PATTERN "Fonts" EXCLUDE PATTERN "Table" EXCLUDE
  PATTERN "manifest.json" EXCLUDE)
foreach(picture IN LISTS FIRST)
  if(NOT EXISTS "${REST}/${picture}")
    message(FATAL_ERROR "The first package's ${picture} is not among the shipped assets")
  endif()
  get_filename_component(folder "${OUT}/${picture}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(RENAME "${REST}/${picture}" "${OUT}/${picture}")
endforeach()

file(GLOB cjk_faces "${SHIPPED}/Fonts/NotoSansCJK-*.otf")
list(FILTER cjk_faces INCLUDE REGEX "${cjk_face}")
if(NOT cjk_faces OR NOT EXISTS "${OUT}/Fonts/NotoSansCJK-Latin-Regular.otf")
  message(FATAL_ERROR "No font subsets in ${SHIPPED}/Fonts (the desktop build's bp_shipped_assets target makes them)")
endif()
file(COPY ${cjk_faces} DESTINATION "${FONTS}")
file(GLOB_RECURSE wav RELATIVE "${REST}" "${REST}/*.wav")
if(wav)
  message(FATAL_ERROR "Sounds in ${SHIPPED} are not encoded: ${wav}")
endif()
file(TOUCH "${STAMP}")
