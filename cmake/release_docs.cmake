# The release's documents, each written once: LICENSE and CHANGELOG.md. The Debian package wants
# them in Debian's own formats, a machine-readable copyright file and a changelog that
# dpkg-parsechangelog reads; both are made from them here. Sets release_time, the newest
# release's time in seconds since 1970, which dates the files of a package packed from a tree
# that has no commit to date them.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/CHANGELOG.md")

# Writes the file only when its text changes, so that what is made from it is not made again.
function(write_text file text)
    set(old "")
    if(EXISTS "${file}")
        file(READ "${file}" old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE "${file}" "${text}")
    endif()
endfunction()

# The text's first line into `line` and the rest into `rest`. Lines are cut by hand, not as a
# list, which would split at semicolons and trip over brackets.
function(first_line text line rest)
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
        set(${line} "${text}" PARENT_SCOPE)
        set(${rest} "" PARENT_SCOPE)
    else()
        string(SUBSTRING "${text}" 0 ${end} first)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${text}" ${end} -1 others)
        set(${line} "${first}" PARENT_SCOPE)
        set(${rest} "${others}" PARENT_SCOPE)
    endif()
endfunction()

# A UTC time as seconds since 1970, and as `date -R` writes it (Howard Hinnant's days from civil).
function(utc_time seconds rfc5322 year month day hour minute)
    # The year counted from March, so that a leap day ends it.
    if(month GREATER 2)
        set(y ${year})
        math(EXPR shifted_month "${month} - 3")
    else()
        math(EXPR y "${year} - 1")
        math(EXPR shifted_month "${month} + 9")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4
        - ${year_of_era} / 100 + ${day_of_year} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")  # 1970-01-01 was a Thursday
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekdays ${weekday} weekday_name)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    math(EXPR total "((${days} * 24 + ${hour}) * 60 + ${minute}) * 60")
    set(${seconds} ${total} PARENT_SCOPE)
    set(${rfc5322} "${weekday_name}, ${day} ${month_name} ${year} ${hour}:${minute}:00 +0000"
        PARENT_SCOPE)
endfunction()

# CHANGELOG.md as Debian's changelog, into debian_changelog, and the newest release's time into
# release_time. A version's heading "## 1.1.0 (2026-12-20 12:00 UTC)" opens its entry, its lines
# follow indented by two with "- " as "* ", and the maintainer and time close it. The first
# heading may be "## 1.2.0 (unreleased)", for what the sources hold before it is released: it is
# dated a second after the release before it, and packages made from it carry that release's
# time where no commit dates them. What comes before the first heading is the file's own
# introduction.
macro(close_entry)
    if(entry_open)
        string(REGEX REPLACE "^\n+" "" body "${body}")
        string(REGEX REPLACE "\n+$" "" body "${body}")
        string(APPEND changelog "\n${body}\n\n -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
    endif()
endmacro()
function(read_changelog)
    file(READ "${CMAKE_SOURCE_DIR}/CHANGELOG.md" text)
    set(changelog "")
    set(entry_open FALSE)
    while(NOT text STREQUAL "")
        first_line("${text}" line text)
        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]) ([0-9][0-9]):([0-9][0-9]) UTC\\)$")
            set(version ${CMAKE_MATCH_1})
            set(time ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} ${CMAKE_MATCH_6})
            close_entry()
            if(entry_open)
                string(APPEND changelog "\n")
            endif()
            set(entry_open TRUE)
            string(APPEND changelog "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n")
            utc_time(seconds date ${time})
            if(NOT DEFINED newest)
                set(newest ${seconds})
                # A second later, so that the unreleased entry is the newest, as Debian wants.
                string(REPLACE ":00 +0000" ":01 +0000" unreleased_date "${date}")
                string(REPLACE "@release_date@" "${unreleased_date}" changelog "${changelog}")
            endif()
            set(body "")
        elseif(line MATCHES "^## ([^ ]+) \\(unreleased\\)$" AND changelog STREQUAL "")
            string(APPEND changelog "${CPACK_PACKAGE_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n")
            set(date "@release_date@")  # that of the release before, once it is read
            set(body "")
            set(entry_open TRUE)
        elseif(line MATCHES "^##")
            message(FATAL_ERROR
                "CHANGELOG.md: a heading not of the form \"## 1.1.0 (2026-12-20 12:00 UTC)\", "
                "or first \"## 1.2.0 (unreleased)\": ${line}")
        elseif(line STREQUAL "")
            string(APPEND body "\n")
        else()
            string(REGEX REPLACE "^- " "* " line "${line}")
            string(APPEND body "  ${line}\n")
        endif()
    endwhile()
    if(NOT DEFINED newest)
        message(FATAL_ERROR "CHANGELOG.md names no release")
    endif()
    close_entry()
    set(debian_changelog "${changelog}" PARENT_SCOPE)
    set(release_time ${newest} PARENT_SCOPE)
endfunction()
read_changelog()

# Installs the copyright file and the changelog, compressed as Debian compresses it, into `dir`.
function(install_debian_docs dir)
    # LICENSE's copyright line names the holders; the text after it is the licence, the MIT
    # licence that Debian calls Expat.
    file(READ "${CMAKE_SOURCE_DIR}/LICENSE" license)
    if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
        message(FATAL_ERROR "LICENSE: no line \"Copyright (c) ...\" before the licence's text")
    endif()
    set(holders ${CMAKE_MATCH_1})
    string(REPLACE "\n" "\n " terms " ${CMAKE_MATCH_2}")
    string(REPLACE "\n \n" "\n .\n" terms "${terms}")
    string(REPLACE "\n \n" "\n .\n" terms "${terms}")  # again for blank lines in a row
    write_text("${CMAKE_CURRENT_BINARY_DIR}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: Expat
${terms}
")
    write_text("${CMAKE_CURRENT_BINARY_DIR}/changelog" "${debian_changelog}")
    # Without name or time stamp, so that the bytes depend on the text alone.
    add_custom_command(OUTPUT changelog.gz
        COMMAND gzip -9nkf changelog
        DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/changelog"
        VERBATIM)
    add_custom_target(debian_changelog ALL DEPENDS changelog.gz)
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
        DESTINATION "${dir}")
endfunction()
