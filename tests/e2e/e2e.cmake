# The end-to-end suite (tests/e2e/*.cpp, made into e2e_tests by
# tests/CMakeLists.txt) runs the real programs under Xvfb: the host probe
# (a small program on the SDL2 host alone) and the windowed game. It is told
# where they are; without SDL2 it has nothing to run and says so.
# It reads the screenshots it takes with libpng.
target_link_libraries(e2e_tests PRIVATE PNG::PNG)
find_package(X11 QUIET)
if(TARGET win16_sdl2 AND X11_FOUND)
    add_executable(zandorix-host-probe ${CMAKE_CURRENT_LIST_DIR}/probe/main.cpp)
    target_link_libraries(zandorix-host-probe PRIVATE win16_sdl2)
    add_executable(zandorix-xclose ${CMAKE_CURRENT_LIST_DIR}/probe/xclose.cpp)
    target_link_libraries(zandorix-xclose PRIVATE X11::X11)
    add_executable(zandorix-xtext ${CMAKE_CURRENT_LIST_DIR}/probe/xtext.cpp)
    target_link_libraries(zandorix-xtext PRIVATE X11::X11)
    add_executable(zandorix-xkeys ${CMAKE_CURRENT_LIST_DIR}/probe/xkeys.cpp)
    target_link_libraries(zandorix-xkeys PRIVATE X11::X11)
    # The install and package tests install this build tree.
    add_dependencies(e2e_tests zandorix-host-probe zandorix-xclose zandorix-xtext zandorix-xkeys
                     zandorix
                     zandorix-icons)
    # In the sanitizer build the programs under test check for leaks as
    # they end; lsan.supp names what the desktop's libraries keep.
    target_compile_definitions(e2e_tests PRIVATE
        ZANDORIX_HOST_PROBE="$<TARGET_FILE:zandorix-host-probe>"
        ZANDORIX_XCLOSE="$<TARGET_FILE:zandorix-xclose>"
        ZANDORIX_XTEXT="$<TARGET_FILE:zandorix-xtext>"
        ZANDORIX_XKEYS="$<TARGET_FILE:zandorix-xkeys>"
        ZANDORIX_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp"
        ZANDORIX_SDL2="$<TARGET_FILE:zandorix>"
        ZANDORIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
        ZANDORIX_CMAKE="${CMAKE_COMMAND}"
        ZANDORIX_CPACK="${CMAKE_CPACK_COMMAND}")
    # The screen reader's tests, where the game mirrors its model to AT-SPI,
    # read it with a client of their own.
    get_property(atspi_bridge GLOBAL PROPERTY ZANDORIX_ATSPI_BRIDGE)
    if(atspi_bridge)
        target_compile_definitions(e2e_tests PRIVATE ZANDORIX_ATSPI_BRIDGE
            ZANDORIX_ATSPI_CLIENT="${CMAKE_CURRENT_LIST_DIR}/atspi/client.py")
    endif()
endif()

target_link_libraries(sdl2_tests PRIVATE win16_sdl2_parts)
# The host's event filter is tested where SDL2 is found.
if(TARGET win16_sdl2_filter)
    target_link_libraries(sdl2_tests PRIVATE win16_sdl2_filter)
    target_compile_definitions(sdl2_tests PRIVATE ZANDORIX_SDL2_FILTER)
endif()

# The window manager the tests start loads its fonts through fontconfig, and
# on a machine whose font cache is out of date (as it is on a fresh machine
# once the X11 font packages are in) each start builds the cache anew: some
# seconds, and many more under `ctest -j` with every such start doing it at
# once. The cache is built here once, before every end-to-end test; up to
# date, it costs a few milliseconds.
find_program(FC_CACHE fc-cache)
if(FC_CACHE)
    add_test(NAME FontCache COMMAND ${FC_CACHE})
    set_tests_properties(FontCache PROPERTIES FIXTURES_SETUP font_cache)
endif()
