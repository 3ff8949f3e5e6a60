# Lays out the page's one static folder afresh, so that nothing stale is
# left in it:
#   cmake -DWEB_DIR=... -DXTERM_DIR=... -DLICENSE=... -DMODULES="a.wasm;b.wasm" -DSITE_DIR=...
#         -P AssembleSite.cmake
# xterm's module loses its source-map comment (the site ships no maps) and
# is named .js, as all of the page's modules are: a static server that does
# not know .mjs serves it as a download, which browsers refuse to run.
foreach(variable WEB_DIR XTERM_DIR LICENSE MODULES SITE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AssembleSite.cmake needs ${variable}")
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/xterm)
# The page, its icon, its stylesheets and the classic script that runs
# before the modules lie flat, at the names index.html gives them; the
# modules keep their folders, for minify_site.mjs to bundle.
file(GLOB page_files ${WEB_DIR}/*.html ${WEB_DIR}/*.svg ${WEB_DIR}/styles/*.css ${WEB_DIR}/page/preflight.js)
file(COPY ${page_files} ${MODULES} ${LICENSE} DESTINATION ${SITE_DIR})
foreach(part page lesson run drawing base)
  file(COPY ${WEB_DIR}/${part} DESTINATION ${SITE_DIR} FILES_MATCHING PATTERN "*.js")
endforeach()
# The catalogs, fetched by language (their notes are for translators).
file(COPY ${WEB_DIR}/l10n DESTINATION ${SITE_DIR} FILES_MATCHING PATTERN "*.json" PATTERN "notes.json" EXCLUDE)
file(COPY ${XTERM_DIR}/css/xterm.css ${XTERM_DIR}/LICENSE DESTINATION ${SITE_DIR}/xterm)
file(READ ${XTERM_DIR}/lib/xterm.mjs widget)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" widget "${widget}")
file(WRITE ${SITE_DIR}/xterm/xterm.js "${widget}")
