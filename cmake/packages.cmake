# What `cpack` makes of the install rules: a Debian package, or on Windows a zip. The package
# presets run it; the name, version and summary come from project().

# Debian names take no underscore.
set(CPACK_PACKAGE_NAME oil-drop)
set(CPACK_PACKAGE_CONTACT "Seed fa56766f maintainers <maintainers@users.noreply.c-seed-fa56766f.example>")
# Debian wraps its descriptions within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "For each drop of the static (balanced-drop) method, oil_drop asks at the
console for the voltage at which the drop hangs still and the time it takes to
fall the fixed distance. It writes the drop's charge in coulombs, the whole
number of elementary charges on it and the charge per elementary charge, then
asks for the next drop.

It reads the readings typed at a terminal or from a file, where a line holds
one drop at most, and with --csv writes a table for a spreadsheet.

Its prompts and labels are Chinese words with the English variable names. They
are written in the locale's character set, UTF-8 or GBK; in a locale that
cannot show Chinese, such as C, in UTF-8 at a terminal and in GBK to a file.
Messages are in Chinese in a Chinese locale, and in English otherwise.")
# Programs are shipped stripped, as Debian does.
set(CPACK_STRIP_FILES ON)

include("${CMAKE_CURRENT_LIST_DIR}/release_docs.cmake")
# At cpack time: the time stamp of every file packed, and a checksum beside each package.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package_time.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/checksums.cmake")
set(CPACK_OIL_DROP_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
set(CPACK_OIL_DROP_RELEASE_TIME ${release_time})

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    # Unzipped, everything lies in one folder named like the zip.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    # The release .exe is linked stripped; mingw's strip would write a time into its header.
    set(CPACK_STRIP_FILES OFF)
    # The static .exe holds the mingw-w64 runtime and its winpthreads library, whose licences ask
    # for their notices to go with every copy: LICENSE.txt carries them after our own, as the
    # toolchain's package gives them. Notepad and its kin want CR LF.
    set(mingw_notices /usr/share/doc/mingw-w64-common/copyright)
    if(NOT EXISTS ${mingw_notices})
        message(FATAL_ERROR "No notices of the mingw-w64 runtime (Debian's mingw-w64-common)")
    endif()
    file(READ "${CMAKE_SOURCE_DIR}/LICENSE" licence)
    file(READ "${mingw_notices}" notices)
    string(CONCAT licence "${licence}" "\n\n"
        "oil_drop.exe is linked statically with the mingw-w64 runtime and its winpthreads library.\n"
        "Their copyright and licence notices follow.\n\n" "${notices}")
    string(REPLACE "\n" "\r\n" licence "${licence}")
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt" "${licence}")
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt" DESTINATION .)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    install_debian_docs(${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
endif()

include(CPack)
