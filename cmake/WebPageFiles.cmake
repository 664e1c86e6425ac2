# Copies the page's static files beside the compiled game (cmake -P) and
# names the service worker's cache after the contents of every file it
# serves, so a new build replaces the copy a phone keeps offline. The same
# name is the page's version, which index.html carries for the log.
#   -DPAGE_SRC=dir -DOUT=dir -DICONS=dir -DSHOTS=dir
configure_file("${PAGE_SRC}/manifest.webmanifest" "${OUT}/manifest.webmanifest" COPYONLY)
set(icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon.png)
foreach(name IN LISTS icons)
  configure_file("${ICONS}/${name}" "${OUT}/${name}" COPYONLY)
endforeach()
# The install dialog's pictures of the game; the offline copy needs none.
configure_file("${SHOTS}/title.png" "${OUT}/screenshot-title.png" COPYONLY)
configure_file("${SHOTS}/play-tall.png" "${OUT}/screenshot-play.png" COPYONLY)
# index.html counts as its source: the version written into it cannot be
# part of what it is computed from. The CJK faces fetched on demand count
# too: the cache keeps those a player fetched, and a new cut must replace
# them.
set(digest "")
file(SHA256 "${PAGE_SRC}/index.html" one)
string(APPEND digest "${one}")
file(GLOB faces RELATIVE "${OUT}" "${OUT}/fonts/*.otf")
list(SORT faces)
foreach(name IN ITEMS manifest.webmanifest ${icons} blockpuzzle.js blockpuzzle.wasm blockpuzzle.data
    blockpuzzle-rest.js blockpuzzle-rest.data ${faces})
  file(SHA256 "${OUT}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 BP_CACHE_VERSION)
set(BP_PAGE_VERSION "${BP_CACHE_VERSION}")
configure_file("${PAGE_SRC}/index.html" "${OUT}/index.html" @ONLY)
configure_file("${PAGE_SRC}/sw.js" "${OUT}/sw.js" @ONLY)
