#!/usr/bin/env python3
"""Writes an MS-DOS program (an MZ .EXE) from the ELF file that ld makes with dos/loan.ld.

The image is the code segment followed by the loaded part of the data segment; the header
asks DOS for the rest of a whole 64 KB data segment (the zeroed data and the stack) and starts
the program at loan_dos_start with SS at the data segment and SP at its top. Nothing needs
relocating: the start-up code takes its data segment from SS.

Usage: mz_exe.py OBJCOPY NM PROGRAM.elf PROGRAM.EXE
"""
import os
import struct
import subprocess
import sys
import tempfile


def symbols(nm, elf):
    found = {}
    for line in subprocess.run([nm, elf], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found


def main():
    objcopy, nm, elf, exe = sys.argv[1:5]
    found = symbols(nm, elf)
    code_size = found["loan_dos_code_size"]
    data_size = found["loan_dos_data_size"]
    entry = found["loan_dos_start"]
    with tempfile.TemporaryDirectory() as scratch:
        binary = os.path.join(scratch, "image.bin")
        subprocess.run([objcopy, "-O", "binary", "-j", ".text", "-j", ".data", elf, binary],
                       check=True)
        with open(binary, "rb") as f:
            image = f.read()
    image = image.ljust(code_size + data_size, b"\0")
    if len(image) != code_size + data_size:
        sys.exit(f"mz_exe: the image is {len(image)} bytes, not {code_size + data_size}")
    header_paragraphs = 2
    total = header_paragraphs * 16 + len(image)
    pages, last = divmod(total, 512)
    if last:
        pages += 1
    segment = 0x10000
    extra_paragraphs = (segment - data_size) // 16
    header = struct.pack("<2s13H", b"MZ", last, pages, 0, header_paragraphs,
                         extra_paragraphs, extra_paragraphs, code_size // 16,
                         0xFFFC, 0, entry, 0, 0x1C, 0)
    header = header.ljust(header_paragraphs * 16, b"\0")
    with open(exe, "wb") as out:
        out.write(header + image)


if __name__ == "__main__":
    main()
