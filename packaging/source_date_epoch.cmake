# Read by CPack before it packs: when SOURCE_DATE_EPOCH is unset, it becomes the time of the
# last commit of the sources (CPACK_LOAN_SOURCE_DIR), so that every file and archive header of
# the packages carries that time. Without git or outside a repository it stays unset.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    find_program(loan_git git)
    if(loan_git)
        execute_process(
            COMMAND ${loan_git} -C ${CPACK_LOAN_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE loan_epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET
            RESULT_VARIABLE loan_git_failed)
        if(NOT loan_git_failed AND loan_epoch MATCHES "^[0-9]+$")
            set(ENV{SOURCE_DATE_EPOCH} ${loan_epoch})
        endif()
    endif()
endif()
