# Writes INPUT as a plain text file OUTPUT with CR LF line ends. With GROFF, INPUT is a manual
# page, laid out by groff as plain ASCII text without overstriking.
if(GROFF)
    execute_process(
        COMMAND ${GROFF} -man -Tascii -P-cbou ${INPUT}
        OUTPUT_VARIABLE text
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "groff could not lay out ${INPUT}")
    endif()
else()
    file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
