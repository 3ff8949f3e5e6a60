# The WebAssembly modules run under node in the tests, and the page's tests
# are node's own: node 18.20, Debian 12's, is the oldest that has all they
# use (node:wasi's wasiImport, and node --test's JUnit reporter). An older
# node stops the configure here rather than failing every case later.
set(LAYOUTS_OLDEST_NODE 18.20)
find_program(LAYOUTS_NODE node REQUIRED)
execute_process(COMMAND ${LAYOUTS_NODE} --version
  OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^v" "" node_version "${node_version}")
if(NOT node_version VERSION_GREATER_EQUAL LAYOUTS_OLDEST_NODE)
  message(FATAL_ERROR "${LAYOUTS_NODE} is node ${node_version}; the web build needs "
                      "node ${LAYOUTS_OLDEST_NODE} or newer")
endif()
