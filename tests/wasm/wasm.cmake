# The same program under wasm (tests/wasm): the driver's build for Node,
# made by `make wasm` into build-wasm/ beside this build unless told
# otherwise, is run on the scripts of the suites that use the driver, against
# this build's driver. Without that build the test is skipped and says why.
set(ZANDORIX_WASM_DRIVER "${PROJECT_SOURCE_DIR}/build-wasm/zandorix-headless.js" CACHE FILEPATH
    "The headless driver built with Emscripten, held against this build's")
find_program(ZANDORIX_NODE_PROGRAM NAMES node nodejs)
if(NOT ZANDORIX_NODE_PROGRAM)
    set(ZANDORIX_NODE_PROGRAM "node")
endif()
set(script_suites driver menus pixels game help)
set(suite_files)
foreach(suite ${script_suites})
    list(APPEND suite_files "$<TARGET_FILE:${suite}_tests>")
    add_dependencies(wasm_tests ${suite}_tests)
endforeach()
string(JOIN ":" suite_files ${suite_files})
target_compile_definitions(wasm_tests PRIVATE
    ZANDORIX_WASM_DRIVER="${ZANDORIX_WASM_DRIVER}"
    ZANDORIX_NODE="${ZANDORIX_NODE_PROGRAM}"
    ZANDORIX_HELP_FILE="${CMAKE_BINARY_DIR}/zandorix.hlp"
    ZANDORIX_SCRIPT_SUITES="${suite_files}")
