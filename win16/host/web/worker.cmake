# Writes the site's service worker from its template: @FILES@ becomes the
# list of the files it caches, @VERSION@ a digest of their contents.
#   cmake -DSITE=<dir> -DFILES=<names> -DTEMPLATE=<sw.js> -P worker.cmake
set(digests "")
set(listed "")
foreach(file ${FILES})
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${digest}")
    list(APPEND listed "'./${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN listed ", " FILES)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
