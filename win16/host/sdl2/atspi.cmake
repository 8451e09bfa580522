# The bridge to the desktop's assistive technology (atspi.h), where ATK and
# its AT-SPI bridge are found; without them the program runs as it would
# with accessibility off. The bridge is a module of its own, which the
# program loads only once it starts the bridge (atspi_module.h): ATK, GLib
# and libdbus are not loaded with the program.
option(ZANDORIX_ATSPI "Build the windowed program's bridge to screen readers where ATK is found" ON)
if(ZANDORIX_ATSPI AND PKG_CONFIG_FOUND)
    pkg_check_modules(ATSPI_BRIDGE QUIET IMPORTED_TARGET atk-bridge-2.0 atk glib-2.0 dbus-1)
endif()
if(ZANDORIX_ATSPI AND ATSPI_BRIDGE_FOUND)
    set(shared_dir ${PROJECT_SOURCE_DIR}/win16/host/shared)
    add_library(zandorix-atspi MODULE
        atspi_bridge.cpp atspi_mirror.cpp atspi_node.cpp atspi_switch.cpp session_bus.cpp
        ${shared_dir}/access_tree.cpp ${shared_dir}/text.cpp)
    target_include_directories(zandorix-atspi PRIVATE ${PROJECT_SOURCE_DIR}/win16)
    target_link_libraries(zandorix-atspi PRIVATE PkgConfig::ATSPI_BRIDGE)
    target_compile_definitions(zandorix-atspi PRIVATE ZANDORIX_VERSION="${PROJECT_VERSION}")
    # Beside the program in the build; installed where Debian keeps a game's
    # own architecture-dependent files.
    set_target_properties(zandorix-atspi PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    set(ZANDORIX_INSTALL_MODULEDIR lib/games/zandorix)
    install(TARGETS zandorix-atspi LIBRARY DESTINATION ${ZANDORIX_INSTALL_MODULEDIR})
    file(RELATIVE_PATH atspi_from_bindir "${CMAKE_INSTALL_PREFIX}/${ZANDORIX_INSTALL_BINDIR}"
         "${CMAKE_INSTALL_PREFIX}/${ZANDORIX_INSTALL_MODULEDIR}")
    target_sources(win16_sdl2 PRIVATE atspi.cpp)
    target_compile_definitions(win16_sdl2 PRIVATE
        ZANDORIX_ATSPI_FROM_BINDIR="${atspi_from_bindir}")
    add_dependencies(win16_sdl2 zandorix-atspi)
    set_property(GLOBAL PROPERTY ZANDORIX_ATSPI_BRIDGE ON)
    message(STATUS "The windowed program mirrors its accessibility model to AT-SPI")
else()
    target_sources(win16_sdl2 PRIVATE atspi_absent.cpp)
    message(STATUS "The windowed program is built without its bridge to screen readers "
                   "(ZANDORIX_ATSPI is off, or ATK's AT-SPI bridge is not found: "
                   "apt-get install libatk-bridge2.0-dev)")
endif()
