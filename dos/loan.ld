/* The layout of an MS-DOS program: the code in one segment from offset 0; then the far code
   (dos/far), a second code segment, also from offset 0, reached only through far calls; then,
   from the next paragraph, one segment for the data, the stack and everything else (DS = SS =
   ES). The data segment begins with a paragraph that holds nothing, so that no object's
   address is 0, the null pointer. mz_exe.py writes the DOS header from the symbols defined
   here, with a relocation for the segment word of each far pointer, and refuses a program
   whose code refers from one code segment into the other other than through those pointers. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(loan_dos_start)

/* The least stack the program is allowed; it gets whatever is left of its 64 KB. */
loan_dos_least_stack = 0x2000;

SECTIONS
{
    .text 0 : AT(0)
    {
        KEEP(*(.text.loan_dos_start))
        *(.text .text.*)
        . = ALIGN(16);
    }
    loan_dos_code_size = SIZEOF(.text);

    /* Its paragraph in the image, the segment word of a far pointer before DOS relocates it. */
    loan_dos_far_paragraph = loan_dos_code_size / 16;
    .far_text 0 : AT(loan_dos_code_size)
    {
        *(.far_text .far_text.*)
        . = ALIGN(16);
    }
    loan_dos_far_code_size = SIZEOF(.far_text);

    .data 0 : AT(loan_dos_code_size + loan_dos_far_code_size)
    {
        LONG(0) LONG(0) LONG(0) LONG(0)
        *(.rodata .rodata.*)
        . = ALIGN(4);
        loan_dos_far_pointers_start = .;
        *(.data.loan_dos_far_pointer.*)
        loan_dos_far_pointers_end = .;
        loan_dos_init_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array .ctors))
        loan_dos_init_end = .;
        *(.data .data.* .data.rel.ro .data.rel.ro.*)
        . = ALIGN(16);
    }
    loan_dos_data_size = SIZEOF(.data);

    .bss (NOLOAD) : AT(loan_dos_code_size + loan_dos_far_code_size + loan_dos_data_size)
    {
        loan_dos_bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(16);
        loan_dos_bss_end = .;
    }

    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) *(.interp) *(.dynamic) }
}

ASSERT(loan_dos_code_size <= 0x10000, "the code is larger than one 64 KB segment")
ASSERT(loan_dos_far_code_size <= 0x10000, "the far code is larger than one 64 KB segment")
ASSERT(loan_dos_bss_end + loan_dos_least_stack <= 0x10000,
       "the data and the least stack are larger than one 64 KB segment")
