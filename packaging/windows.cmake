# The Windows packages, two ZIPs laid out as Windows users expect:
# - gascomp-VERSION-windows-x86_64.zip (component "program"): gascomp.exe
#   (app/), README.txt written for Windows and LICENSE.txt, both with CR LF
#   line ends, and examples\, all at the top.
# - gascomp-VERSION-windows-x86_64-dev.zip (component "development", from
#   lib/): include\, lib\libgascomp.a, the CMake and pkg-config files, and
#   LICENSE.txt.
set(gascomp_packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(packaging/windows/README.txt ${gascomp_packaging}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(LICENSE ${gascomp_packaging}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${gascomp_packaging}/README.txt ${gascomp_packaging}/LICENSE.txt DESTINATION .
        COMPONENT program)
install(DIRECTORY examples DESTINATION . COMPONENT program)
install(FILES ${gascomp_packaging}/LICENSE.txt DESTINATION . COMPONENT development)

set(CPACK_GENERATOR ZIP)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
# No folder of their own inside: "Extract All" already makes one.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_PROGRAM_FILE_NAME gascomp-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_ARCHIVE_DEVELOPMENT_FILE_NAME gascomp-${PROJECT_VERSION}-windows-x86_64-dev)
