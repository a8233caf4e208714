// The one table of assemblers that tolvo's output is checked with: for each, the
// tolvo command lines that give exactly the input's bytes, the lines the assembler
// needs around them, the commands that turn the result into raw bytes, the command
// lines it refuses, with its message, and the traps: command lines it takes without
// an error that give wrong bytes. assembler_recipes_test.cpp runs every entry and
// writes doc/assemblers.md from it.
#pragma once

#include <string>
#include <vector>

// The inputs a command line is tried on.
enum class sample {
    // 259 bytes. The odd length makes padding to an even count or to a multiple of 4 show up as
    // extra bytes, and the full byte range tries each number an 8-bit notation can write.
    bytes,       // the 256 byte values, then 5a a5 00: an odd length
    // 258 bytes, for an assembler that fills whole program words: at 8 values a line the last line
    // holds 2, so no line is odd.
    even_bytes,  // the same without the last byte
    // 256 + 2 * 37 + 1 = 331 bytes, which make 165 16-bit values. The byte left over checks that
    // tolvo drops an incomplete value, so -w must count 165.
    words,       // the 256 byte values, 37 boundary words and one odd byte
};

// What a trap gives instead of the input's bytes.
enum class wrong_bytes {
    // For the 259-byte sample this is 259 zero bytes: the length is right, and only the contents
    // show the error.
    zeros,                // one zero byte per input byte
    // The value 3 gives six zero bytes and the value 0 gives none. The 259-byte sample sums to
    // 32,895, so 65,790 bytes come out.
    fill_per_value,       // `.dcb n` read as n zero words: two zero bytes per unit of each value
    // The line length comes from the trap's -C. With -C 3 the 259 bytes make 86 lines of three and
    // one of one, all odd, so 87 zeros are added and 346 bytes come out.
    zero_after_odd_line,  // a zero byte after every line of an odd number of values
    // 255 is read as 0x255 and stored as 55, while 0 to 9 come out unchanged. A -w datum is read
    // the same way but keeps 16 bits.
    hex_read_decimal,     // each value's decimal digits read as hexadecimal, low bits kept
    // The build must still end with status 0; an empty data.bin is the expected result.
    none,                 // no bytes at all
    // 259 bytes become 260; a length that is already a multiple of 4 gets nothing added.
    padded_to_4,          // zero bytes up to a multiple of 4
};

// One command line and the text it must draw from the assembler. The same type serves refused
// lines, which must fail, and warned lines, which must succeed; the list that holds the entry
// decides which.
struct refusal {
    // tolvo's options, split at white space with no quoting; empty means tolvo run without
    // options.
    std::string options{};
    // Searched for as a plain substring of the build log. The log ends with an "exit status N"
    // line, so a crash that prints nothing can still be matched by its status.
    std::string message{};  // a piece of what the assembler prints (or "exit status 139")
};

// A command line that must end with status 0 and still give the exact wrong bytes that result
// describes. Any other output fails the test, even the right bytes, because the document states
// the old behaviour.
struct trap {
    // Printed in bold after "Trap:" and followed by a full stop, so it takes none of its own.
    std::string name{};  // how the document names it
    // The expected bytes are partly worked out from these words: -C gives the line length and -w
    // adds a datum.
    std::string options{};
    // Chosen by hand here, while for forms and warned lines it follows from the options.
    sample input{};
    // Selects both the bytes the test computes and the sentence the document prints, so a new kind
    // needs a case in wrong_result and in what_trap_gives.
    wrong_bytes result{};
    // When set, it must appear in the log; when empty, the document says that nothing is printed.
    std::string message{};         // what the assembler prints, if anything; "" when silent
    // Set where the wrapper is what avoids the trap, such as gpasm's radix line, without which
    // decimal values are read as hexadecimal.
    bool without_wrapper = false;  // the recipe's wrapper lines left out
    // Needed when the output lands in another file, such as data.hex instead of data.eep.hex for
    // avra, or when a further tool has to show the trap. Empty falls back to the recipe's build.
    std::string build{};           // the build, when it differs from the recipe's
};

// What the test and the document know about one assembler. Every field has a default, so an entry
// names just what applies to it, but designated initializers must follow the order of declaration
// here.
struct assembler_recipe {
    // Also used for the path of the working folder. It must be unique and made of letters, digits
    // and underscores, as GoogleTest asks of parameter names.
    std::string key{};                    // the test's name
    std::string name{};                   // the document's heading
    // dpkg-query is asked for its version, so this must be the package and not the program: ca65
    // comes in cc65.
    std::string package{};                // the Debian package
    // Compared as a whole string, with the Debian revision and any epoch, such as the "1:" of
    // acme. A difference is printed, and is a failure only where the assemblers are required.
    std::string version{};                // the package's version these recipes were last run with
    // Looked up before anything is built; one missing tool skips the whole recipe, or fails it
    // when required. Tools that only a trap uses belong here too, such as nm.
    std::vector<std::string> tools{};     // the programs the build runs
    // Each runs on a sample chosen from its options. An empty list means that no form works, and
    // the document then leaves out the wrapper and the 16-bit directive.
    std::vector<std::string> forms{};     // the recommended command line first, then one that adds something
    // Joined to tolvo's output with nothing between, so before must end with a newline.
    std::string before{}, after{};        // the wrapper lines around tolvo's output
    // An empty config_name means that no file is written. Otherwise it is created before the build
    // starts.
    std::string config_name{}, config{};  // a file the build needs beside data.asm
    // Run by bash, with stdout and stderr going to the log. Steps are joined by && so that a
    // failing one stops the chain and its status becomes the build's.
    std::string build{};                  // data.asm to data.bin, in the current folder
    // Used by the document alone: the test takes the value size from the options and the byte
    // order from words_big_endian.
    std::string word{};                   // the 16-bit directive tolvo's forms use here, "" if none
    // Applies to 16-bit data and to the -w datum. With it set, a count of 259 is expected as 01
    // 03, otherwise as 03 01.
    bool words_big_endian = false;
    // 8-bit forms and warned lines then run on even_bytes. Refused lines still get the odd sample,
    // as their output is not compared.
    bool even_lengths_only = false;  // 8-bit data must have an even length
    // Run inside the wrapper, with the recipe's build, on the 259-byte sample. The failure must
    // come from the build, since tolvo itself is expected to succeed on each.
    std::vector<refusal> refused{};
    std::vector<refusal> warned{};  // command lines that give the input's bytes, with a warning
    // Unlike refused lines, these can bring their own build and leave out the wrapper.
    std::vector<trap> traps{};
    // Copied into the document as it stands, so code spans need their backquotes here.
    std::string notes{};  // what else a user should know, in Markdown
};

// A GNU as build, by the prefix of its tools: assembled, then the section's raw bytes.
inline std::string gnu_as_build(const std::string& prefix, const std::string& section = ".text") {
    // The && keeps objcopy from running after a failed assembly, and -j takes one section, so
    // other sections cannot add bytes. With an empty prefix the commands are plain as and objcopy.
    return prefix + "as -o data.o data.asm && " + prefix + "objcopy -O binary -j " + section + " data.o data.bin";
}

// The GNU as that reads `$ff` as a symbol: silent, each value a relocation over
// a zero byte, which nm shows undefined.
inline trap gnu_as_symbol_trap(const std::string& prefix) {
    // The assembler prints nothing, so nm -u is added to the build: its list of undefined symbols
    // puts the text of message in the log. The recipes that use this trap therefore list the
    // prefix's nm in tools.
    return {.name = "`$ff` is a symbol: relocations, zero bytes",
            .options = "-a",
            .input = sample::bytes,
            .result = wrong_bytes::zeros,
            .message = "U $ff",
            .build = gnu_as_build(prefix) + " && " + prefix + "nm -u data.o"};
}

// The table is built on the first call and lives until the program ends, so it does not depend on
// the order of static initialization and the returned reference stays valid. The order of the
// entries is also the order of the document's sections.
inline const std::vector<assembler_recipe>& assembler_recipes() {
    // Fields left out of an entry keep their defaults. A change to what the document prints, such
    // as a form or a message, also means replacing doc/assemblers.md with the file the test
    // writes. Messages must match the assembler's output to the character, with its own mix of
    // backquotes and apostrophes.
    static const std::vector<assembler_recipe> recipes = {
        {.key = "pasmo",
         .name = "pasmo (Z80)",
         .package = "pasmo",
         .version = "0.5.3-7",
         .tools = {"pasmo"},
         .forms = {"-n tbl", "-v -n tbl -w -e", "-D", "-y -D", "-x", "-d", "-s -v -n tbl -w -e"},
         .build = "pasmo data.asm data.bin",
         .word = "dw",
         .notes = "Every notation works: `$ff`, `0xff`, `0ffh` and decimal."},

        {.key = "z80asm",
         .name = "z80asm (Z80)",
         .package = "z80asm",
         .version = "1.8-1.1+b1",
         .tools = {"z80asm"},
         .forms = {"-n tbl -e", "-n tbl -w -e", "-y", "-x -D", "-d", "-s -n tbl -w -e"},
         .build = "z80asm -o data.bin data.asm",
         .word = "dw",
         .refused = {{"-v -n tbl", "command or comment expected (was tbl_LEN equ"}},
         .notes = "Every notation works. It reads a name without a colon as an instruction, so the `-v` equate line "
                  "fails."},

        {.key = "sdasz80",
         .name = "sdasz80 (sdcc, Z80)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdasz80", "sdldz80", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -n tbl -w"},
         .build =
             "sdasz80 -o data.rel data.asm && sdldz80 -i data.ihx data.rel >/dev/null && makebin -p data.ihx data.bin",
         .word = ".dw",
         .refused = {{"-y", "<q> missing or improper operators"},
                     {"-p", "<u> undefined symbol encountered during assembly"},
                     {"-p -y -e", "<q> missing or improper operators"}},
         .notes = "Its directives need the period (`-p`), its numbers `0x` or decimal (`$` starts a symbol name), and "
                  "its `.end` takes an operand. sdldz80 writes Intel hex, which `makebin -p` turns into bytes."},

        {.key = "z80_gnu_as",
         .name = "GNU as for Z80 (binutils-z80)",
         .package = "binutils-z80",
         .version = "2.40-2+4+b17",
         .tools = {"z80-unknown-coff-as", "z80-unknown-coff-objcopy"},
         .forms = {"-v -n tbl -w -e", "-a -y -n tbl -w", "-d", "-s -v -n tbl -w -e"},
         .build = "z80-unknown-coff-as -o data.o data.asm && z80-unknown-coff-objcopy -O binary data.o data.bin",
         .word = "dw",
         .notes =
             "It takes the plain dialect, the equate line and `end`; with `-a` it takes `0x` and decimal numbers."},

        {.key = "sdas6808",
         .name = "sdas6808 (sdcc, 68HC08)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdas6808", "sdld6808", "makebin"},
         .forms = {"-p -y", "-p -y -n tbl -v -w", "-p -d", "-p -y -s -b -n tbl -w"},
         .build = "sdas6808 -o data.rel data.asm && sdld6808 -i data.ihx data.rel >/dev/null && makebin -p data.ihx "
                  "data.bin",
         .word = ".dw",
         .words_big_endian = true,
         .refused = {{"-p -y -e", "<q> missing or improper operators"}},
         .notes = "Its `.dw` is big endian, as is the length datum of `-w`: `-s -b` gives the input's bytes."},

        {.key = "ca65",
         .name = "ca65 and ld65 (cc65, 6502)",
         .package = "cc65",
         .version = "2.19-1",
         .tools = {"ca65", "ld65"},
         .forms = {"-a", "-a -d -n tbl -e"},
         .config_name = "data.cfg",
         .config =
             "MEMORY { ROM: start = $0000, size = $10000, file = %O; }\nSEGMENTS { CODE: load = ROM, type = ro; }\n",
         .build = "ca65 -o data.o data.asm && ld65 -C data.cfg -o data.bin data.o",
         .refused = {{"-a -v", "'.EQU' is not a recognized control command"},
                     {"-a -w", "'.HWORD' is not a recognized control command"},
                     {"-a -y", "Unexpected trailing garbage characters"},
                     {"-p", "'.DB' is not a recognized control command"}},
         .notes = "8-bit only: its 16-bit directive is `.word`, which tolvo does not write. ld65 needs a "
                  "configuration; the one above puts the data at address 0 of a file."},

        {.key = "xa",
         .name = "xa (xa65, 6502)",
         .package = "xa65",
         .version = "2.3.14-0.1",
         .tools = {"xa"},
         .forms = {"-p", "-p -d -n tbl -w -e", "-p -s -n tbl -w"},
         .build = "xa -o data.bin data.asm",
         .word = ".dw",
         .refused = {{"-p -n tbl -v", "Syntax error"}, {"-p -y", "Syntax error"}, {"-p -C 129", "Syntax error"}},
         .notes = "A line of more than 128 values (`-C 129` and above) is refused."},

        {.key = "dasm",
         .name = "dasm (6502 and others)",
         .package = "dasm",
         .version = "2.20.15~20201109+really2.20.14.1-2",
         .tools = {"dasm"},
         .forms = {"-a", "-a -y -n tbl -v -e"},
         .before = " processor 6502\n org 0\n",
         .build = "dasm data.asm -f3 -odata.bin",
         .refused = {{"-a -w", "Unknown Mnemonic '.hword'"},
                     {"-a -C 127", "exit status 139"},
                     {"-p", "Unknown Mnemonic '.db'"}},
         .notes = "8-bit only: it has no `.hword`. It needs a `processor` and an `org` line. It crashes (a "
                  "segmentation fault, status 139) on lines of 127 or more values. After an error it still writes a "
                  "file: check its status."},

        {.key = "64tass",
         .name = "64tass (6502)",
         .package = "64tass",
         .version = "1.58.2974-1",
         .tools = {"64tass"},
         .forms = {"-a", "-a -d -n tbl -e"},
         .build = "64tass -q --nostart -o data.bin data.asm",
         .refused = {{"-a -v", "not defined symbol 'equ'"},
                     {"-a -w", "not defined symbol 'hword'"},
                     {"-a -y", "an operator is expected"},
                     {"-p", "not defined symbol 'db'"}},
         .notes = "8-bit only: its 16-bit directive is `.word`, which tolvo does not write."},

        {.key = "avra",
         .name = "avra (AVR)",
         .package = "avra",
         .version = "1.4.2+dfsg-1",
         .tools = {"avra", "objcopy"},
         .forms = {"-p", "-p -y -n tbl -w", "-p -s -n tbl -w"},
         .before = " .eseg\n",
         .build = "avra data.asm >/dev/null && objcopy -I ihex -O binary data.eep.hex data.bin",
         .word = ".dw",
         .refused = {{"-p -n tbl -v", "Unknown mnemonic/macro: tbl_len"},
                     {"-p -e", "Unknown directive: .END"},
                     {"-p -x", "Illegal operator 'h'"}},
         .traps = {{.name = "`.byte` under `.eseg` gives no bytes",
                    .options = "-a",
                    .input = sample::bytes,
                    .result = wrong_bytes::none,
                    // objcopy refuses a hex file that holds no data: that is no bytes.
                    .build = "avra data.asm >/dev/null && { objcopy -I ihex -O binary data.eep.hex data.bin "
                             "2>/dev/null || : >data.bin; }"},
                   {.name = "the code segment pads every odd-count `.db` line with a zero",
                    .options = "-p -C 3",
                    .input = sample::bytes,
                    .result = wrong_bytes::zero_after_odd_line,
                    .message = "A zero byte is added",
                    .without_wrapper = true,
                    .build = "avra data.asm && objcopy -I ihex -O binary data.hex data.bin"}},
         .notes = "The ` .eseg` line puts the data in the EEPROM segment, where bytes are bytes; avra writes them to "
                  "`data.eep.hex`. Its warning about the missing `.DEVICE` line is harmless."},

        {.key = "avr_as",
         .name = "GNU as for AVR (binutils-avr)",
         .package = "binutils-avr",
         .version = "2.26.20160125+Atmel3.6.2-4",
         .tools = {"avr-as", "avr-objcopy"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -n tbl -w"},
         .build = gnu_as_build("avr-"),
         .word = ".hword",
         .refused = {{"-a", "junk at end of line, first unrecognized character is `0'"},
                     {"-a -y -n tbl -v", "unknown opcode `tbl_len'"}},
         .notes = "Unlike the other GNU assemblers it refuses `$ff` outright."},

        {.key = "gpasm",
         .name = "gpasm (gputils, PIC18)",
         .package = "gputils",
         .version = "1.4.0-0.2",
         .tools = {"gpasm", "objcopy"},
         .forms = {"-y -s -e", "-y -s -n tbl -v -w -e", "-d -s -e", "-y -e"},
         .before = " radix dec\n",
         .build = "gpasm -p p18f452 -o data.hex data.asm && objcopy -I ihex -O binary data.hex data.bin",
         .word = "dw",
         .even_lengths_only = true,
         .refused = {{"-y -s", "EOF encountered before END"}, {"-s -e", "Illegal character"}},
         .traps = {{.name = "the default radix is hexadecimal",
                    .options = "-d -w -e -C 2",
                    .input = sample::even_bytes,
                    .result = wrong_bytes::hex_read_decimal,
                    .message = "Argument out of range",
                    .without_wrapper = true},
                   {.name = "`db` pads every odd-count line with a zero, silently",
                    .options = "-y -e -C 3",
                    .input = sample::bytes,
                    .result = wrong_bytes::zero_after_odd_line}},
         .notes =
             "Needs `-e` (its `end`) and the ` radix dec` line, without which `-d` values and the `-w` datum are read "
             "as hexadecimal. On a PIC18 `db` fills whole program words, so 8-bit data must have an even length, in "
             "lines of an even number of values (the default 8 columns; any even `-C`): an odd length cannot be held."},

        {.key = "nasm",
         .name = "nasm (x86)",
         .package = "nasm",
         .version = "2.16.01-1",
         .tools = {"nasm"},
         .forms = {"-y", "-x -n tbl -v -w", "-d -e", "-y -s -n tbl -v -w"},
         .build = "nasm -f bin -o data.bin data.asm",
         .word = "dw",
         .refused = {{"", "symbol `a0' not defined"}, {"-p -y", "parser: instruction expected"}},
         .warned = {{"-y -e", "label alone on a line without a colon might be in error"}},
         .notes =
             "`$a0` is a symbol to nasm, so the default notation fails. It reads `-e`'s `end` as a label, and warns."},

        {.key = "yasm",
         .name = "yasm (x86)",
         .package = "yasm",
         .version = "1.3.0-4",
         .tools = {"yasm"},
         .forms = {"-y", "-x -n tbl -v -w", "-d -e", "-y -s -n tbl -v -w"},
         .build = "yasm -f bin -o data.bin data.asm",
         .word = "dw",
         .refused = {{"", "undefined symbol `a0'"}, {"-p -y", "instruction expected after label"}},
         .notes = "As nasm; it reads `-e`'s `end` as a label without a word."},

        {.key = "fasm",
         .name = "fasm (x86)",
         .package = "fasm",
         .version = "1.73.30-1",
         .tools = {"fasm"},
         .forms = {"-y", "-n tbl -v -w", "-x -D", "-d", "-s -n tbl -v -w"},
         .build = "fasm data.asm data.bin >/dev/null",
         .word = "dw",
         .refused = {{"-e", "invalid argument"}},
         .notes = "Every notation works; `end` is not a directive of its own."},

        {.key = "x86_64_gnu_as",
         .name = "GNU as for x86-64 (binutils)",
         .package = "binutils",
         .version = "2.40-2",
         .tools = {"as", "objcopy", "nm"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -n tbl -w"},
         .build = gnu_as_build(""),
         .word = ".hword",
         .refused = {{"-a -y -v", "no such instruction: `foo_len .equ 259'"},
                     {"-a -x", "junk at end of line, first unrecognized character is `h'"},
                     {"-r -y", "no such instruction: `dcb 0x00"},
                     {"-a -r -y", "junk at end of line, first unrecognized character is `,'"}},
         .traps = {gnu_as_symbol_trap(""),
                   {.name = "`.dcb` is a block fill",
                    .options = "-a -r -y -C 1",
                    .input = sample::bytes,
                    .result = wrong_bytes::fill_per_value,
                    .message = "repeat count is zero"}},
         .notes = "GNU as takes `-a` with `0x` or decimal numbers. It has no `name .equ n` form, so `-v` fails; "
                  "`.set`, which it would take, is not what tolvo writes."},

        {.key = "arm_gnu_as",
         .name = "GNU as for ARM (binutils-arm-none-eabi)",
         .package = "binutils-arm-none-eabi",
         .version = "2.40-2+18+b1",
         .tools = {"arm-none-eabi-as", "arm-none-eabi-objcopy", "arm-none-eabi-nm"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -n tbl -w"},
         .build = gnu_as_build("arm-none-eabi-"),
         .word = ".hword",
         .refused = {{"-a -y -v", "bad instruction `foo_len .equ 259'"},
                     {"-r -y", "bad instruction `dcb 0x00"},
                     {"-a -r -y", "junk at end of line, first unrecognized character is `,'"}},
         .traps = {gnu_as_symbol_trap("arm-none-eabi-")},
         .notes = "`-r`'s armasm words `dcb` and `dcw` are not GNU as directives, on ARM either."},

        {.key = "m68k_gnu_as",
         .name = "GNU as for m68k (binutils-m68k-linux-gnu)",
         .package = "binutils-m68k-linux-gnu",
         .version = "2.40-2",
         .tools = {"m68k-linux-gnu-as", "m68k-linux-gnu-objcopy", "m68k-linux-gnu-nm"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-r -y", "-a -y -s -b -n tbl -w", "-r -y -s -b"},
         .build = gnu_as_build("m68k-linux-gnu-"),
         .word = ".hword",
         .words_big_endian = true,
         .refused = {{"-a -y -v", "Unknown operator -- statement `foo_len .equ 259' ignored"},
                     {"-a -r -y", "junk at end of line, first unrecognized character is `,'"}},
         .traps = {gnu_as_symbol_trap("m68k-linux-gnu-")},
         .notes = "Big endian: `.hword` (and `dcw`, and the `-w` datum) store the high byte first, so 16-bit data need "
                  "`-b`. It also takes the MRI-style `dcb`/`dcw` of `-r` without the period."},

        {.key = "riscv64_gnu_as",
         .name = "GNU as for RISC-V (binutils-riscv64-linux-gnu)",
         .package = "binutils-riscv64-linux-gnu",
         .version = "2.40-2",
         .tools = {"riscv64-linux-gnu-as", "riscv64-linux-gnu-objcopy"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -n tbl -w"},
         .before = " .data\n",
         .build = gnu_as_build("riscv64-linux-gnu-", ".data"),
         .word = ".hword",
         .refused = {{"-a", "cannot represent BFD_RELOC_8 relocation in object file"},
                     {"-a -y -v", "unrecognized opcode `foo_len .equ 259'"}},
         .traps = {{.name = "`.text` is padded to a multiple of 4 bytes",
                    .options = "-a -y",
                    .input = sample::bytes,
                    .result = wrong_bytes::padded_to_4,
                    .without_wrapper = true,
                    .build = gnu_as_build("riscv64-linux-gnu-")}},
         .notes = "Put the data in `.data` (the ` .data` line): `.text` is padded. `$ff` is refused here, not taken as "
                  "a symbol."},

        {.key = "acme",
         .name = "acme (6502)",
         .package = "acme",
         .version = "1:0.97~svn20211115+ds-1+b1",
         .tools = {"acme"},
         .build = "acme -f plain -o data.bin data.asm",
         .refused = {{"", "Syntax error."},
                     {"-p", "Syntax error."},
                     {"-a", "Syntax error."},
                     {"-r", "Syntax error."},
                     {"-a -r", "Syntax error."}},
         .notes = "No form: its directives are `!byte` and `!word`, and it reads every form of tolvo's as a label not "
                  "in the leftmost column (`Label name not in leftmost column.`), then `Syntax error.`"}};
    return recipes;
}
