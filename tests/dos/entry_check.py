#!/usr/bin/env python3
"""The processor check at the entry of LOAN.EXE, which DOSBox cannot run on anything older
than a 386: every instruction from the entry up to the line it writes is one an 8086 has, and,
run here as an 8086, a 286 in real mode and a 386 run it (bits 12 to 15 of FLAGS always set,
always clear, and kept but bit 15), the first two write that line on standard error and end
with status 3 while the 386 goes on to the 386 code with FLAGS as they were. The manual names
the line and the status.

Usage: entry_check.py --objdump OBJDUMP --nm NM --objcopy OBJCOPY --manual LOAN.1 LOAN.ELF
"""
import argparse
import re
import subprocess
import sys
import tempfile

NEEDS_386_LINE = b"loan: this program needs a 386 or later processor\r\n"
NEEDS_386_STATUS = 3

# Opcode bytes that an 8086 does not have: 0F (the two-byte opcodes, from the 286), 60-6F (from
# the 80186: pusha, bound, push immediate, imul immediate, ins, outs; and the 386's FS, GS,
# operand-size and address-size prefixes), C0, C1 (shifts by an immediate), C8, C9 (enter,
# leave).
NOT_8086 = {0x0F, 0xC0, 0xC1, 0xC8, 0xC9} | set(range(0x60, 0x70))
PREFIXES_8086 = {0x26, 0x2E, 0x36, 0x3E, 0xF0, 0xF2, 0xF3}


def symbols(nm, elf):
    found = {}
    for line in subprocess.run([nm, elf], capture_output=True, text=True,
                               check=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found


def instructions(objdump, elf, start, stop):
    """(address, bytes, mnemonic, operands) from the entry to `stop`, as 16-bit code, in the
    code segment (the far code segment has addresses from 0 too)."""
    listing = subprocess.run(
        [objdump, "-d", "-j", ".text", "-M", "i8086", f"--start-address={start}",
         f"--stop-address={stop}", elf], capture_output=True, text=True, check=True).stdout
    result = []
    for line in listing.splitlines():
        match = re.match(r"\s*([0-9a-f]+):\t([0-9a-f ]+)\t(\S+)\s*(.*)", line)
        if match:
            address, code, mnemonic, operands = match.groups()
            result.append((int(address, 16), bytes.fromhex(code), mnemonic,
                           operands.split("<")[0].strip()))
    return result


def first_opcode(code):
    for byte in code:
        if byte not in PREFIXES_8086:
            return byte
    return None


class Machine:
    """The few instructions of the check, on a processor whose FLAGS keep `kept` of bits 12 to
    15 and read `forced` there otherwise."""

    REGISTERS = ("ax", "bx", "cx", "dx", "ds", "cs")

    def __init__(self, kept, forced, flags):
        self.kept = kept
        self.forced = forced
        self.registers = dict.fromkeys(self.REGISTERS, 0)
        self.registers["cs"] = 0x1234
        self.flags = self.stored_flags(flags)
        self.stack = []
        self.written = b""

    def stored_flags(self, value):
        return (value & 0x0FFF) | (value & self.kept) | self.forced

    def value(self, operand):
        if operand.startswith("$"):
            return int(operand[1:], 0)
        return self.registers[operand.lstrip("%")]

    def set_zero(self, result):
        self.flags = (self.flags & ~0x40) | (0x40 if result & 0xFFFF == 0 else 0)

    def run(self, program, text, stop):
        """Runs from the first instruction: ("386", flags) when it reaches `stop`, ("exit",
        status) at int 21h AH=4Ch."""
        at = {address: i for i, (address, _, _, _) in enumerate(program)}
        i = 0
        for _ in range(100):
            address, _, mnemonic, operands = program[i]
            args = [a.strip() for a in operands.split(",")] if operands else []
            target = None
            if mnemonic == "pushf":
                self.stack.append(self.flags)
            elif mnemonic == "popf":
                if not self.stack:
                    return ("popped an empty stack", f"{address:x}")
                self.flags = self.stored_flags(self.stack.pop())
            elif mnemonic == "push":
                self.stack.append(self.value(args[0]))
            elif mnemonic == "pop":
                if not self.stack:
                    return ("popped an empty stack", f"{address:x}")
                self.registers[args[0].lstrip("%")] = self.stack.pop()
            elif mnemonic == "mov":
                self.registers[args[1].lstrip("%")] = self.value(args[0])
            elif mnemonic in ("and", "or"):
                name = args[1].lstrip("%")
                left, right = self.registers[name], self.value(args[0])
                self.registers[name] = left & right if mnemonic == "and" else left | right
                self.set_zero(self.registers[name])
            elif mnemonic == "cmp":
                self.set_zero(self.value(args[1]) - self.value(args[0]))
            elif mnemonic == "test":
                self.set_zero(self.value(args[1]) & self.value(args[0]))
            elif mnemonic in ("je", "jne", "jmp"):
                zero = self.flags & 0x40 != 0
                if mnemonic == "jmp" or zero == (mnemonic == "je"):
                    target = int(args[0], 16)
            elif mnemonic == "int" and args == ["$0x21"]:
                ah, al = self.registers["ax"] >> 8, self.registers["ax"] & 0xFF
                if ah == 0x4C:
                    return ("exit", al)
                if ah == 0x40 and self.registers["bx"] == 2:
                    offset = self.registers["dx"]
                    self.written += text[offset:offset + self.registers["cx"]]
                else:
                    return ("unknown DOS call", self.registers["ax"])
            else:
                return ("not an instruction of the check", f"{address:x}: {mnemonic}")
            if target is not None:
                if target == stop:
                    return ("386", self.flags)
                i = at[target]
            else:
                i += 1
            if i == len(program):
                return ("ran off the check", f"{address:x}")
        return ("no end", "")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--nm", required=True)
    parser.add_argument("--objcopy", required=True)
    parser.add_argument("--manual", required=True)
    parser.add_argument("elf")
    args = parser.parse_args()
    failures = []
    found = symbols(args.nm, args.elf)
    start = found["loan_dos_start"]
    text_start = found["loan_dos_before_386_text"]
    on_386 = found["loan_dos_has_386"]
    program = instructions(args.objdump, args.elf, start, text_start)
    for address, code, mnemonic, operands in program:
        if first_opcode(code) in NOT_8086:
            failures.append(f"{address:x}: {code.hex()} {mnemonic} {operands}: not an 8086's")
    with tempfile.NamedTemporaryFile() as image:
        subprocess.run([args.objcopy, "-O", "binary", "--only-section=.text", args.elf,
                        image.name], check=True)
        text = open(image.name, "rb").read()
    # FLAGS as DOS may leave them, with bits 12 to 15 clear or set.
    for start_flags in (0x0202, 0xF202):
        for name, kept, forced in (("8086", 0, 0xF000), ("286", 0, 0), ("386", 0x7000, 0)):
            machine = Machine(kept, forced, start_flags)
            before = machine.flags
            outcome = machine.run(program, text, on_386)
            expected = ("386", before) if name == "386" else ("exit", NEEDS_386_STATUS)
            if outcome != expected:
                failures.append(f"{name}, FLAGS {start_flags:04x}: {outcome}, not {expected}")
            wanted = b"" if name == "386" else NEEDS_386_LINE
            if machine.written != wanted:
                failures.append(f"{name}: wrote {machine.written!r}, not {wanted!r}")
    manual = open(args.manual, encoding="utf-8").read()
    line = NEEDS_386_LINE.decode().strip()
    if line not in manual:
        failures.append(f"the manual does not name the line {line!r}")
    if not re.search(rf"\b{NEEDS_386_STATUS}\b[^.]*386", manual):
        failures.append(f"the manual does not name the status {NEEDS_386_STATUS} for a pre-386")
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print(f"entry check: {len(program)} 8086 instructions, 8086 and 286 refused, 386 goes on")


if __name__ == "__main__":
    main()
