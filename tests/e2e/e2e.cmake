# The end-to-end suite (tests/e2e/*.cpp, made into e2e_tests by
# tests/CMakeLists.txt) runs the real programs under Xvfb: the host probe
# (a small program on the SDL2 host alone) and the windowed game. It is told
# where they are; without SDL2 it has nothing to run and says so.
if(TARGET e2e_tests)
    find_package(X11 QUIET)
    if(TARGET win16_sdl2 AND X11_FOUND)
        add_executable(zandorix-host-probe ${CMAKE_CURRENT_LIST_DIR}/probe/main.cpp)
        target_link_libraries(zandorix-host-probe PRIVATE win16_sdl2)
        add_executable(zandorix-xclose ${CMAKE_CURRENT_LIST_DIR}/probe/xclose.cpp)
        target_link_libraries(zandorix-xclose PRIVATE X11::X11)
        add_dependencies(e2e_tests zandorix-host-probe zandorix-xclose)
        # In the sanitizer build the programs under test check for leaks as
        # they end; lsan.supp names what the desktop's libraries keep.
        target_compile_definitions(e2e_tests PRIVATE
            ZANDORIX_HOST_PROBE="$<TARGET_FILE:zandorix-host-probe>"
            ZANDORIX_XCLOSE="$<TARGET_FILE:zandorix-xclose>"
            ZANDORIX_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
        if(TARGET zandorix)
            # The install and package tests install this build tree.
            add_dependencies(e2e_tests zandorix zandorix-icons)
            target_compile_definitions(e2e_tests PRIVATE
                ZANDORIX_SDL2="$<TARGET_FILE:zandorix>"
                ZANDORIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
                ZANDORIX_CMAKE="${CMAKE_COMMAND}"
                ZANDORIX_CPACK="${CMAKE_CPACK_COMMAND}")
        endif()
    endif()
endif()
if(TARGET sdl2_tests)
    target_link_libraries(sdl2_tests PRIVATE win16_sdl2_parts)
    # The host's event filter is tested where SDL2 is found.
    if(TARGET win16_sdl2_filter)
        target_link_libraries(sdl2_tests PRIVATE win16_sdl2_filter)
        target_compile_definitions(sdl2_tests PRIVATE ZANDORIX_SDL2_FILTER)
    endif()
endif()
