#!/usr/bin/env python3
"""Writes an MS-DOS program (an MZ .EXE) from the ELF file that ld makes with dos/loan.ld.

The image is the code segment, then the far code segment (dos/far), then the loaded part of the
data segment; the header asks DOS for the rest of a whole 64 KB data segment (the zeroed data
and the stack) and starts the program at loan_dos_start with SS at the data segment and SP at
its top. The start-up code takes its data segment from SS; what DOS relocates is the segment
word of each far pointer (loan_dos_far_pointers_start to _end, 8 bytes each: the offset, the
segment, two bytes unused), which ld sets to the far code's paragraph in the image.

Both code segments begin at offset 0, so ld cannot tell a near call into the other segment
from one within its own: the program is linked with its relocations kept (--emit-relocs), and
refused when its code refers to the other segment's code other than through a far pointer, or
when far code's address is taken anywhere else.

Usage: mz_exe.py OBJCOPY NM PROGRAM.elf PROGRAM.EXE
"""
import os
import struct
import subprocess
import sys
import tempfile

SHT_REL = 9
R_386_32 = 1
PC_RELATIVE = {2, 21, 23}  # R_386_PC32, R_386_PC16, R_386_PC8
FAR_POINTER_SIZE = 8


def symbols(nm, elf):
    found = {}
    for line in subprocess.run([nm, elf], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found


def sections(elf_bytes):
    """The ELF file's sections: name -> (index, header fields), and index -> name."""
    shoff, = struct.unpack_from("<I", elf_bytes, 0x20)
    shentsize, shnum, shstrndx = struct.unpack_from("<3H", elf_bytes, 0x2E)
    headers = [struct.unpack_from("<10I", elf_bytes, shoff + i * shentsize)
               for i in range(shnum)]
    names_at = headers[shstrndx][4]

    def name(offset):
        end = elf_bytes.index(b"\0", names_at + offset)
        return elf_bytes[names_at + offset:end].decode()

    return [(name(h[0]), h) for h in headers]


def relocations(elf_bytes, table):
    """Each kept relocation: (section it applies to, offset, type, section of its symbol)."""
    for _, header in table:
        if header[1] != SHT_REL:
            continue
        _, _, _, _, offset, size, symtab, applies_to, _, _ = header
        symbols_at = table[symtab][1][4]
        for at in range(offset, offset + size, 8):
            place, info = struct.unpack_from("<2I", elf_bytes, at)
            symbol = symbols_at + (info >> 8) * 16
            symbol_section, = struct.unpack_from("<H", elf_bytes, symbol + 14)
            yield table[applies_to][0], place, info & 0xFF, symbol_section


def check_segments(elf, far_pointers):
    """The references that cross between the two code segments, or none."""
    with open(elf, "rb") as f:
        elf_bytes = f.read()
    table = sections(elf_bytes)
    index = {name: i for i, (name, _) in enumerate(table)}
    near, far = index.get(".text"), index.get(".far_text")
    refused = []
    seen_text = False
    for applies_to, place, kind, symbol_section in relocations(elf_bytes, table):
        seen_text = seen_text or applies_to == ".text"
        where = f"{applies_to}+{place:#x}"
        if far is not None and symbol_section == far:
            if applies_to == ".far_text" and kind in PC_RELATIVE:
                continue
            if applies_to == ".data" and kind == R_386_32 and place in far_pointers:
                continue
            refused.append(f"{where} refers to the far code")
        elif applies_to == ".far_text" and symbol_section == near:
            refused.append(f"{where}, far code, refers to the near code")
    if not seen_text:
        refused.append("no relocation kept for .text: the program is linked without them")
    return refused


def main():
    objcopy, nm, elf, exe = sys.argv[1:5]
    found = symbols(nm, elf)
    code_size = found["loan_dos_code_size"]
    far_size = found["loan_dos_far_code_size"]
    data_size = found["loan_dos_data_size"]
    entry = found["loan_dos_start"]
    pointers_start = found["loan_dos_far_pointers_start"]
    pointers_end = found["loan_dos_far_pointers_end"]
    if (pointers_end - pointers_start) % FAR_POINTER_SIZE:
        sys.exit("mz_exe: the far pointers are not 8 bytes each")
    far_pointers = range(pointers_start, pointers_end, FAR_POINTER_SIZE)
    refused = check_segments(elf, set(far_pointers))
    if refused:
        sys.exit("mz_exe: " + elf + ": code segments crossed:\n  " + "\n  ".join(refused))
    with tempfile.TemporaryDirectory() as scratch:
        binary = os.path.join(scratch, "image.bin")
        subprocess.run([objcopy, "-O", "binary", "-j", ".text", "-j", ".far_text", "-j", ".data",
                        elf, binary], check=True)
        with open(binary, "rb") as f:
            image = f.read()
    data_start = code_size + far_size
    image = image.ljust(data_start + data_size, b"\0")
    if len(image) != data_start + data_size:
        sys.exit(f"mz_exe: the image is {len(image)} bytes, not {data_start + data_size}")
    # Each far pointer's segment word, where DOS adds the program's load segment.
    fixups = []
    for pointer in far_pointers:
        word = data_start + pointer + 4
        segment, = struct.unpack_from("<H", image, word)
        if segment != code_size // 16:
            sys.exit(f"mz_exe: the far pointer at {pointer:#x} has segment {segment:#x}")
        fixups.append(struct.pack("<2H", word & 0xF, word >> 4))
    relocation_table = 0x1C
    header_paragraphs = max(2, -(-(relocation_table + 4 * len(fixups)) // 16))
    total = header_paragraphs * 16 + len(image)
    pages, last = divmod(total, 512)
    if last:
        pages += 1
    segment = 0x10000
    extra_paragraphs = (segment - data_size) // 16
    header = struct.pack("<2s13H", b"MZ", last, pages, len(fixups), header_paragraphs,
                         extra_paragraphs, extra_paragraphs, data_start // 16,
                         0xFFFC, 0, entry, 0, relocation_table, 0)
    header = (header + b"".join(fixups)).ljust(header_paragraphs * 16, b"\0")
    with open(exe, "wb") as out:
        out.write(header + image)


if __name__ == "__main__":
    main()
