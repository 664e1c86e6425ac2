# Copies the page's static files beside the compiled game (cmake -P) and
# names the service worker's cache after the contents of every file it
# serves, so a new build replaces the copy a phone keeps offline.
#   -DPAGE_SRC=dir -DOUT=dir -DICON=png
foreach(name IN ITEMS index.html manifest.webmanifest)
  configure_file("${PAGE_SRC}/${name}" "${OUT}/${name}" COPYONLY)
endforeach()
configure_file("${ICON}" "${OUT}/icon.png" COPYONLY)
set(served index.html manifest.webmanifest icon.png blockpuzzle.js blockpuzzle.wasm blockpuzzle.data
  blockpuzzle-rest.js blockpuzzle-rest.data)
set(digest "")
# The CJK faces fetched on demand count too: the cache keeps those a
# player fetched, and a new cut must replace them.
file(GLOB faces RELATIVE "${OUT}" "${OUT}/fonts/*.otf")
list(SORT faces)
foreach(name IN LISTS served faces)
  file(SHA256 "${OUT}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 BP_CACHE_VERSION)
configure_file("${PAGE_SRC}/sw.js" "${OUT}/sw.js" @ONLY)
