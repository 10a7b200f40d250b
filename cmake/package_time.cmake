# Read by cpack before it packs: the time that every file in a package carries, so that two
# builds of one commit give the same bytes, wherever and whenever they are made.
#
# A SOURCE_DATE_EPOCH given is kept. Otherwise it is the time of the last commit. A tree made by
# `git archive` has that time written into the line below (.gitattributes asks for it); a tree
# with neither takes the time of the newest release in CHANGELOG.md.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(archived_commit_time "$Format:%ct$")
    # The source's own repository, not one that happens to hold the tree.
    execute_process(COMMAND git rev-parse --show-prefix
        WORKING_DIRECTORY "${CPACK_OIL_DROP_SOURCE_DIR}"
        RESULT_VARIABLE failed OUTPUT_VARIABLE prefix ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND prefix STREQUAL "")
        execute_process(COMMAND git log -1 --format=%ct
            WORKING_DIRECTORY "${CPACK_OIL_DROP_SOURCE_DIR}"
            RESULT_VARIABLE failed OUTPUT_VARIABLE commit_time ERROR_QUIET
            OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT failed AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    elseif(EXISTS "${CPACK_OIL_DROP_SOURCE_DIR}/.git")
        # A checkout whose git will not answer (one of another user's, say) would be dated
        # otherwise than its commit, and quietly differ from every other build of it.
        message(FATAL_ERROR "git cannot tell the last commit's time in ${CPACK_OIL_DROP_SOURCE_DIR}; "
            "set SOURCE_DATE_EPOCH, or let git read the repository (git config safe.directory)")
    elseif(archived_commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${archived_commit_time})
    else()
        set(ENV{SOURCE_DATE_EPOCH} ${CPACK_OIL_DROP_RELEASE_TIME})
    endif()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    # As reproducible-builds.org asks: a malformed time stops the build rather than being ignored.
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a count of seconds")
endif()
# A zip holds local times, which would otherwise be those of the builder's time zone.
set(ENV{TZ} UTC)
