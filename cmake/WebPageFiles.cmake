# Copies the page's static files beside the compiled game (cmake -P) and
# names the service worker's cache after the contents of every file it
# serves, so a new build replaces the copy a phone keeps offline.
#   -DPAGE_SRC=dir -DOUT=dir -DICONS=dir -DSHOTS=dir
foreach(name IN ITEMS index.html manifest.webmanifest)
  configure_file("${PAGE_SRC}/${name}" "${OUT}/${name}" COPYONLY)
endforeach()
set(icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon.png)
foreach(name IN LISTS icons)
  configure_file("${ICONS}/${name}" "${OUT}/${name}" COPYONLY)
endforeach()
# The install dialog's pictures of the game; the offline copy needs none.
configure_file("${SHOTS}/title.png" "${OUT}/screenshot-title.png" COPYONLY)
configure_file("${SHOTS}/play-tall.png" "${OUT}/screenshot-play.png" COPYONLY)
set(served index.html manifest.webmanifest ${icons} blockpuzzle.js blockpuzzle.wasm blockpuzzle.data)
set(digest "")
foreach(name IN LISTS served)
  file(SHA256 "${OUT}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 BP_CACHE_VERSION)
configure_file("${PAGE_SRC}/sw.js" "${OUT}/sw.js" @ONLY)
