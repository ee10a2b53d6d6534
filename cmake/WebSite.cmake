# Gathers the web page into one folder, run as a script at build time:
#   cmake -DWEB_SOURCE=src/web -DCORE_DIR=<folder of truba-core.js/.wasm>
#         -DSITE=<output folder> -DVERSION=<project version> -P WebSite.cmake
# The service worker's store is named after the version and a digest of every
# other file, so any change of the site replaces what browsers keep.
set(page_files index.html page.js page.css manifest.webmanifest)
set(picture_files scheme.png copy.png icon.svg icon-192.png)
set(core_files truba-core.js truba-core.wasm)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(name IN LISTS page_files)
    file(COPY_FILE ${WEB_SOURCE}/${name} ${SITE}/${name})
endforeach()
foreach(name IN LISTS picture_files)
    file(COPY_FILE ${WEB_SOURCE}/resources/${name} ${SITE}/${name})
endforeach()
foreach(name IN LISTS core_files)
    file(COPY_FILE ${CORE_DIR}/${name} ${SITE}/${name})
endforeach()

set(all_files ${page_files} ${picture_files} ${core_files})
set(digests "")
set(quoted "\"./\"")
foreach(name IN LISTS all_files)
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 12 site_digest)
set(TRUBA_SITE_VERSION "${VERSION}-${site_digest}")
set(TRUBA_SITE_FILES "${quoted}")
configure_file(${WEB_SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
