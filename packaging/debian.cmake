# The Debian package: the program (app/), its gzipped man page, the README,
# the examples and the copyright notice in Debian's machine-readable format,
# as `cmake --install` installs them too; the package adds its changelog and
# lintian override (component "deb", left out of a plain `cmake --install`).
set(GASCOMP_DOC_DIR share/doc/gascomp)
set(gascomp_packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# gzip -9n: no name or time stamp in the header, so the bytes depend on the
# source alone.
function(gascomp_gzip source name)
  set(copy ${gascomp_packaging}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
endfunction()
gascomp_gzip(${CMAKE_CURRENT_SOURCE_DIR}/docs/gascomp.1 gascomp.1)
gascomp_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog.Debian changelog.Debian)
add_custom_target(gascomp_compressed_docs ALL DEPENDS ${gascomp_packaging}/gascomp.1.gz
                                                      ${gascomp_packaging}/changelog.Debian.gz)

# The copyright file carries LICENSE's notice and permission text, each
# paragraph of the text indented one blank and separated by " .".
file(READ LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the license text")
endif()
set(license_copyright "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
file(
  CONFIGURE
  OUTPUT ${gascomp_packaging}/copyright
  CONTENT [=[Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: gascomp
Upstream-Contact: @GASCOMP_MAINTAINER@

Files: *
Copyright: @license_copyright@
License: Expat
@license_text@
]=]
  @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE packaging/changelog.Debian)

install(FILES ${gascomp_packaging}/gascomp.1.gz DESTINATION share/man/man1)
install(FILES README.md ${gascomp_packaging}/copyright DESTINATION ${GASCOMP_DOC_DIR})
install(DIRECTORY examples/ DESTINATION ${GASCOMP_DOC_DIR}/examples)
install(FILES ${gascomp_packaging}/changelog.Debian.gz DESTINATION ${GASCOMP_DOC_DIR}
        COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME gascomp
        COMPONENT deb EXCLUDE_FROM_ALL)
# The packaged binary is stripped as Debian's own tools strip, without the
# compilers' .comment notes.
if(CMAKE_STRIP)
  install(
    CODE "set(binary \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/gascomp\")
      if(CMAKE_INSTALL_DO_STRIP AND EXISTS \"\${binary}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\${binary}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()"
    COMPONENT deb EXCLUDE_FROM_ALL)
endif()

# The Debian revision is the one of the changelog's latest entry.
file(STRINGS packaging/changelog.Debian changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^gascomp \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian: no \"gascomp (VERSION-REVISION)\" first line")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(WARNING "packaging/changelog.Debian: the latest entry is for ${CMAKE_MATCH_1}, "
                  "the project is ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "reads one compressor case from DCOMP.DAT, computes it in IEEE single\n precision and writes a fixed-column report to RCOMP.RES and the terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# gascomp_VERSION-REVISION_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The default component (everything without one) and the Debian-only files.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};gascomp;Unspecified;/"
                                 "${CMAKE_BINARY_DIR};gascomp;deb;/")
if(NOT GASCOMP_STATIC)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()
