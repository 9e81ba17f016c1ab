/* The far code segment as one relocatable object (ld -r): all its code in one section, .far_text,
   which dos/loan.ld places in a segment of its own; its data as it comes. */
SECTIONS
{
    .far_text : { *(.text .text.*) }
}
