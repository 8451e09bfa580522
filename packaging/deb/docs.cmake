# The documentation Debian wants with a package, made at configure time into
# the build tree:
#   DEB_COPYRIGHT  copyright, machine-readable (DEP-5): the project's licence,
#                  its text taken from LICENSE, and the fonts' own notices;
#   DEB_CHANGELOG  changelog.gz;
#   DEB_MANPAGES   the manual page of the programs (section 6, games):
#                  zandorix.6.gz, and zandorix-launcher.6.gz, a link to it.
# The copyright file and the changelog name ZANDORIX_MAINTAINER as the
# contact. Compressed files are made as Debian's tools make them (gzip -9n,
# no name or time stored), so that they are the same on every run.
set(deb_dir "${CMAKE_CURRENT_BINARY_DIR}/deb")
file(MAKE_DIRECTORY "${deb_dir}")

find_program(GZIP gzip REQUIRED)
function(deb_gzip input output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
    execute_process(COMMAND "${GZIP}" -9nc "${input}" OUTPUT_FILE "${output}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${input}: ${status}")
    endif()
endfunction()

set(license_file "${PROJECT_SOURCE_DIR}/LICENSE")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${license_file}")
file(READ "${license_file}" license)
string(FIND "${license}" "Permission is hereby granted" at)
if(at LESS 0)
    message(FATAL_ERROR "${license_file} does not hold the MIT licence's permission notice")
endif()
# A DEP-5 licence text: every line indented by one space, a blank line
# written as " .".
string(SUBSTRING "${license}" ${at} -1 expat)
string(STRIP "${expat}" expat)
string(REPLACE "\n\n" "\n.\n" expat "${expat}")
string(REPLACE "\n" "\n " expat "${expat}")
set(ZANDORIX_EXPAT_TEXT " ${expat}")
set(DEB_COPYRIGHT "${deb_dir}/copyright")
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${DEB_COPYRIGHT}" @ONLY)

configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${deb_dir}/changelog" @ONLY)
set(DEB_CHANGELOG "${deb_dir}/changelog.gz")
deb_gzip("${deb_dir}/changelog" "${DEB_CHANGELOG}")

deb_gzip("${CMAKE_CURRENT_LIST_DIR}/../zandorix.6" "${deb_dir}/zandorix.6.gz")
file(CREATE_LINK zandorix.6.gz "${deb_dir}/zandorix-launcher.6.gz" SYMBOLIC)
set(DEB_MANPAGES "${deb_dir}/zandorix.6.gz" "${deb_dir}/zandorix-launcher.6.gz")
