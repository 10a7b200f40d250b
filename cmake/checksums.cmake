# Run by cpack once the packages are made: beside each, <package>.sha256 in the form that
# `sha256sum -c` checks in that folder.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SHA256 "${package}" sum)
    get_filename_component(name "${package}" NAME)
    file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${name}.sha256" "${sum}  ${name}\n")
endforeach()
