# The program's core as every build makes it, the hosted builds (top level) and MS-DOS (dos/):
# the warnings of the project's own targets, the C++ without exceptions and type information
# that the program is compiled as, and loan_add_core(), the library of loan_core_sources.

# The warnings of this project's own targets (not of GoogleTest when it is built from source):
# every target links loan_core, which passes them on.
add_library(loan_warnings INTERFACE)
target_compile_options(loan_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<BOOL:${LOAN_WERROR}>:-Werror>)

# Nothing in the program throws or catches, or asks for a type at run time: without exception
# tables and type information it needs none of the C++ runtime's machinery for them, whose
# imports the loader would resolve at every start (and which MS-DOS has not at all).
add_library(loan_no_exceptions_no_rtti INTERFACE)
target_compile_options(loan_no_exceptions_no_rtti INTERFACE -fno-exceptions -fno-rtti)

# loan_add_core(): the static library loan_core of loan_core_sources (named from the top of the
# project), with its include folder, its warnings, the version that --version prints and the
# extended format and 128-bit integer the options choose. Each host adds its console to it
# (target_sources) and its own usage requirements.
function(loan_add_core)
    list(TRANSFORM loan_core_sources PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
    add_library(loan_core STATIC ${sources})
    target_include_directories(loan_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(loan_core PRIVATE loan_no_exceptions_no_rtti PUBLIC loan_warnings)
    # The version that --version prints, the one the packages carry: every target that links
    # the program's code has it, the tests that expect it included.
    target_compile_definitions(loan_core PUBLIC LOAN_VERSION="${PROJECT_VERSION}")
    if(LOAN_SOFT_EXTENDED)
        target_compile_definitions(loan_core PUBLIC LOAN_SOFT_EXTENDED=1)
    endif()
    if(LOAN_PORTABLE_UINT128)
        target_compile_definitions(loan_core PUBLIC LOAN_PORTABLE_UINT128=1)
    endif()
endfunction()
