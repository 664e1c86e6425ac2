# Gathers the assets the web page packs (cmake -P): the shipped tables and
# texts, and the desktop build's shipped sprites, sounds (Ogg Vorbis) and
# font subsets. The CJK faces stay out of the package: they are served
# beside the page, in FONTS, and fetched only by a player whose language
# needs one (the Latin cut and the language names are packed).
#   -DSRC=assets -DSHIPPED=build/default/shipped-assets -DOUT=dir -DFONTS=dir -DSTAMP=file
file(REMOVE_RECURSE "${OUT}" "${FONTS}")
file(MAKE_DIRECTORY "${OUT}" "${FONTS}")
file(COPY "${SRC}/" DESTINATION "${OUT}")
file(COPY "${SHIPPED}/" DESTINATION "${OUT}" REGEX "/NotoSansCJK-(KR|JP|SC|TC)-[A-Za-z]+\\.otf$" EXCLUDE)
file(GLOB cjk_faces "${SHIPPED}/Fonts/NotoSansCJK-*.otf")
list(FILTER cjk_faces INCLUDE REGEX "/NotoSansCJK-(KR|JP|SC|TC)-[A-Za-z]+\\.otf$")
if(NOT cjk_faces OR NOT EXISTS "${OUT}/Fonts/NotoSansCJK-Latin-Regular.otf")
  message(FATAL_ERROR "No font subsets in ${SHIPPED}/Fonts (the desktop build's bp_shipped_assets target makes them)")
endif()
file(COPY ${cjk_faces} DESTINATION "${FONTS}")
file(GLOB wav RELATIVE "${OUT}" "${OUT}/Sounds/*/*.wav")
if(wav)
  message(FATAL_ERROR "Sounds in ${SHIPPED} are not encoded: ${wav}")
endif()
file(TOUCH "${STAMP}")
