# loan_hardening: the hardening Debian expects of a program, for every target on ELF hosts:
# stack protector (strong), stack clash protection and control-flow protection where the
# compiler has them for the target CPU, _FORTIFY_SOURCE in optimised builds unless CPPFLAGS or
# CXXFLAGS choose a level (level 3, which also checks copies at a computed place in a buffer of
# known size: the program's copies into its fixed buffers are all of that kind), read-only
# relocations and immediate binding. Position-independent
# executables are Debian's compilers' default. Windows builds get none of it (mingw-w64 would
# need its libssp for the first two).
add_library(loan_hardening INTERFACE)
if(NOT WIN32)
    include(CheckCXXCompilerFlag)
    set(CMAKE_REQUIRED_FLAGS -Werror)
    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "LOAN_COMPILER_HAS${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(${known})
            target_compile_options(loan_hardening INTERFACE ${flag})
        endif()
    endforeach()
    unset(CMAKE_REQUIRED_FLAGS)
    if(NOT "${LOAN_CPPFLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
        target_compile_definitions(loan_hardening INTERFACE
            $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=3>)
    endif()
    target_link_options(loan_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
