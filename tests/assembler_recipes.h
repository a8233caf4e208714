// The one table of assemblers that tolvo's output is checked with: for each, the
// tolvo command lines that give exactly the input's bytes, the lines the assembler
// needs around them, the commands that turn the result into raw bytes, the widest
// line and the largest input it holds, the command lines it refuses, with its
// message, and the traps: command lines it takes without an error that give wrong
// bytes. assembler_recipes_test.cpp runs every entry and writes doc/assemblers.md
// from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The inputs a command line is tried on.
enum class sample {
    // 259 bytes, the number that "foo_len .equ 259" in some messages quotes. Each byte value is
    // there, so a notation that fails for only some of them shows, as in nasm's refusal at a0.
    // Being odd, the length also brings out padding: to 2 or to 4 it becomes 260, to 16 it becomes
    // 272.
    bytes,       // the 256 byte values, then 5a a5 00: an odd length
    // 258 bytes, ending in 5a a5. It suits an assembler whose byte directive fills whole 16-bit
    // words: the gpasm radix trap uses it with -C 2, so that every line holds two values and no
    // padding mixes with the misread numbers.
    even_bytes,  // the same without the last byte
    // 331 bytes in all, which make 165 values of 16 bits. The last byte belongs to none of them,
    // and 16-bit output leaves it out.
    words,       // the 256 byte values, 37 boundary words and one odd byte
    scrambled,   // pseudo-random bytes, `length` of them
    repeated,    // one run of a byte value, then maybe another, over and over: `length` bytes
    // Zero is left out because GNU as warns of a block fill with a count of 0, and the trap that
    // uses this sample is about the fill passing without a word.
    no_zero,     // the byte values 1 to 255
};

// What a trap gives instead of the input's bytes.
enum class wrong_bytes {
    // As long as the right result, so the file's size tells nothing. With -s on the words sample
    // that is 330 bytes, since the odd last byte is not written.
    zeros,                      // one zero byte for each byte that should be stored
    fill_per_value,             // `.dcb n` read as n zero words: two zero bytes per unit of each value
    // 259 bytes at -C 3 make 86 full lines and one line of a single value, all odd, so 87 zeros
    // are added and 346 bytes come out. Lines of an even number of values gain nothing, so the
    // default 8 columns do not show this for an even length.
    zero_after_odd_line,        // a zero byte after every line of an odd number of values
    // 10 is stored as 16, which is hexadecimal 10. 255 is read as hexadecimal 255, of which a byte
    // keeps 55. Values below 10 come out right.
    hex_read_decimal,           // each value's decimal digits read as hexadecimal, low bits kept
    // The build still succeeds and leaves an empty data.bin, which sets this apart from a refusal.
    // xa does so for a line of 256 equal values, and the build of avra's trap makes the empty file
    // itself when objcopy finds no data.
    none,                       // no bytes at all
    padded_to_2,                // zero bytes up to an even length
    padded_to_4,                // zero bytes up to a multiple of 4
    padded_to_16,               // zero bytes up to a multiple of 16
    // 65,537 bytes come out as 65,536: the first is the input's last byte and the rest are in
    // place.
    wrapped_at_64k,             // 65,536 bytes: those past 64 KiB written over the first ones
    half_of_each_line,          // only the first half of each line's values
    // The data lines give nothing, while the length line is stored as usual. For 256 bytes with -s
    // the datum is 128, as it counts values, and data.bin holds just its two bytes.
    datum_only,                 // only the `-w` datum
    led_by_32_ff,               // 32 bytes of ff, then the input's bytes
    // Offsets 48, 112, 176 and so on. The 189 bytes of value 5 in the crasm trap reach the first
    // three of them, and that input holds no zero of its own that could hide a lost byte.
    zero_every_64th_from_49th,  // every byte at an offset of 48 modulo 64 stored as zero
};

// One stretch of equal bytes in the pattern of the repeated sample. The default count of 0 is an
// empty stretch, so a pattern can be made of one run alone.
struct byte_run {
    std::size_t count = 0;
    char value = 0;
};

// An input: the sample, and for the kinds that take them its length and runs.
// (No std::string here: g++ 12 warns of the table's temporaries then.)
struct input_data {
    sample kind = sample::bytes;
    std::size_t length = 0;
    byte_run first{}, second{};
};

// Entries are written as options, message and input without field names, so the order of the
// fields matters: swapping the first two would still compile and exchange their meaning in each
// entry. The warned lists use the type too; there message is the warning, and the bytes come out
// right.
struct refusal {
    std::string options{};
    // 139 is the shell's status for a program ended by signal 11, a segmentation fault: 128 + 11.
    // Entries use it where the assembler crashes, as dasm and crasm do on long lines. A piece can
    // stop before text that depends on the input, as "tbl_LEN equ" does before the length.
    std::string message{};  // a piece of what the assembler prints (or "exit status 139")
    input_data input{};     // when not the recipe's own sample
};

struct trap {
    std::string name{};  // how the document names it
    std::string options{};
    input_data input{};
    // An entry that leaves this out claims zeros, the first enumerator, so it has to be stated for
    // every other kind of wrong bytes.
    wrong_bytes result{};
    // Not always the assembler's own words: for $ff read as a symbol it is a line from nm, which
    // that trap's build runs last.
    std::string message{};         // what the assembler prints, if anything; "" when it says nothing
    // Set where the wrapper is what avoids the trap: the .data line for RISC-V, .eseg for avra and
    // radix dec for gpasm. Leaving it out shows why the recipe has it.
    bool without_wrapper = false;  // the recipe's wrapper lines left out
    // Empty for the recipe's build. Another one may leave out the option that avoids the trap, as
    // for MIPS without --no-pad-sections, read a different output, as avra's data.hex for the code
    // segment, or add a step that makes the trap visible, as nm does.
    std::string build{};           // the build, when it differs from the recipe's
};

// One assembler with what it takes, refuses and gets wrong. It is a plain aggregate, and the
// entries name their fields, which C++ allows only in the order of declaration: moving a field
// here means reordering the entries. A new field with a default leaves existing entries as they
// are. The acme entry shows that forms and word may stay empty, as it has nothing but refusals.
struct assembler_recipe {
    // googletest takes only letters, digits and underscores in the name of a parameterized test,
    // and each name must be unique, so the key is separate from the heading.
    std::string key{};                    // the test's name
    std::string name{};                   // the document's heading
    std::string package{};                // the Debian package
    std::string version{};                // the package's version these recipes were last run with
    // Includes what the traps' builds need: nm is listed for the GNU assemblers that have a $ff
    // symbol trap, since its build runs nm, and not for the others.
    std::vector<std::string> tools{};     // the programs the build runs
    // An empty string is a form too, tolvo without options, as crasm's first one. An empty list
    // means that no command line works. Forms with -s write 16-bit data, so they belong only in
    // recipes that have a word directive.
    std::vector<std::string> forms{};     // the recommended command line first, then one that adds something
    // Whole lines with their own line ends. Those in the entries start with a space, as tolvo's
    // directives do, so that the first word does not stand in the column where many assemblers
    // look for a label.
    std::string before{}, after{};        // the wrapper lines around tolvo's output
    // The name must match the one in build: ca65's data.cfg is what its ld65 step is given with
    // -C. The size in that file, $10000, is 65,536 bytes, which is the recipe's largest_input.
    std::string config_name{}, config{};  // a file the build needs beside data.asm
    // A shell command. Steps are joined by && so that a failed one stops the build. Whatever files
    // come between, such as avra's data.eep.hex, it has to read data.asm and leave data.bin.
    std::string build{};                  // data.asm to data.bin, in the current folder
    // It follows from the dialect option in the forms: dw without one, .dw with -p, .hword with
    // -a. Where the assembler knows none of these, as with ca65, the recipe covers 8-bit data
    // only.
    std::string word{};                   // the 16-bit directive tolvo's forms use here, "" if none
    // The assembler stores the high byte of a word first. tolvo must then read the input that way
    // too, with -b: the bytes 12 34 become $1234 and are stored as 12 34. Without -b they become
    // $3412 and come out as 34 12. The -w datum is stored high byte first as well.
    bool words_big_endian = false;
    // True for gpasm, where db fills whole 16-bit program words on a PIC18, so an odd byte at the
    // end would be joined by a zero. An even length is not enough by itself: each line must hold
    // an even number of values too, as it does at the default 8 columns.
    bool even_lengths_only = false;  // 8-bit data must have an even length
    // The limit can come from a line's length in characters. dasm crashes above 512: 101 values of
    // 0xff take 7 for the directive and its spaces, 404 for the numbers and 100 for the commas,
    // 511 in all, while 102 values take 516. z80asm fails at exactly 299, and 59 values of 0ffh
    // take 4 + 236 + 58 = 298 at most.
    int columns = 256;               // the largest -C every form takes, with the widest values
    // 0 stands for the value of columns. xa holds 128 bytes of data on a line, which is 128 values
    // of 8 bits but only 64 of 16 bits.
    int word_columns = 0;            // the same for 16-bit data, when it is smaller
    // An address space gives an exact limit, and a refusal or trap can then show what one byte
    // more does, as scrambled(65537) does for pasmo's 65,536. Where memory runs out, the number of
    // lines counts, so the figure has to hold even at -C 1: xa has 32,768 and fails from 33,330.
    // Recipes with 65,535 are for tools that fail on a full 64 KiB.
    std::size_t largest_input = 0;   // the largest input held exactly, in bytes; 0: none below 1 MiB
    std::string harmless{};          // a warning that every build prints, about nothing in the data
    // Command lines for which the build fails, in the assembler or in a later step: "can't open
    // data.ihx" is makebin's message, after a linker that made no file yet reported success. An
    // empty options string is tolvo's default output, as in nasm's first entry.
    std::vector<refusal> refused{};
    std::vector<refusal> warned{};  // command lines that give the input's bytes, with a warning
    std::vector<trap> traps{};
    // Some notes lean on other entries by name, as sdasgb's "As sdasz80." and yasm's "As nasm", so
    // a change to the note of sdasz80 or nasm has to hold for those too.
    std::string notes{};  // what else a user should know, in Markdown
};

// Inputs of the traps and refusals.
inline input_data scrambled(std::size_t length) { return {sample::scrambled, length}; }
// The two runs are laid down in turn up to length. The z80asm refusal with 180 bytes, 56 of ff and
// 4 of 10, repeats 60 bytes three times, so at -C 60 with -x -D each line has 56 numbers of four
// characters and 4 of three. With the directive and the commas that is 4 + 224 + 12 + 59 = 299
// characters, the length at which z80asm fails. Without a second run the input is one value
// throughout.
inline input_data repeated(std::size_t length, byte_run first, byte_run second = {}) {
    return {sample::repeated, length, first, second};
}

// A GNU as build, by the prefix of its tools: assembled, then the section's raw bytes.
inline std::string gnu_as_build(const std::string& prefix, const std::string& section = ".text",
                                const std::string& as_options = "") {
    // as_options is pasted right before -o, so it must end in a space when it is not empty, as
    // MIPS's --no-pad-sections does. The prefix avr- gives avr-as and avr-objcopy, and an empty
    // one runs the host's tools. -j copies one section only, so the data must lie in it: RISC-V
    // passes .data to match its wrapper line.
    return prefix + "as " + as_options + "-o data.o data.asm && " + prefix + "objcopy -O binary -j " + section +
           " data.o data.bin";
}

// The GNU as that reads `$ff` as a symbol: silent, each value a relocation over
// a zero byte, which nm shows undefined.
inline trap gnu_as_symbol_trap(const std::string& prefix, const std::string& options = "-a",
                               const std::string& build = "") {
    // The assembler prints nothing, so nm -u is added to the build to bring out the undefined
    // names, and the recipe must list nm among its tools. The message is also how a 16-bit name
    // such as $fffe begins. A search for -s in options picks the sample that suits the width: "-a"
    // takes bytes, "-a -s" takes words. Pass build when the recipe's own differs from
    // gnu_as_build(prefix), since the default is made anew from the prefix.
    return {.name = "`$ff` is a symbol: relocations, zero bytes",
            .options = options,
            .input = {options.find("-s") == std::string::npos ? sample::bytes : sample::words},
            .result = wrong_bytes::zeros,
            .message = "U $ff",
            .build = (build.empty() ? gnu_as_build(prefix) : build) + " && " + prefix + "nm -u data.o"};
}

// To GNU as, `.dcb n` (and the `dcb n` that some targets take) is a block of n
// zero words, one line of one value at a time (-C 1; a comma is refused). Its
// warning comes only for a value of 0, so values 1 to 255 give no word about it.
inline trap gnu_as_block_fill_trap(const std::string& options = "-a -r -y -C 1") {
    // The heading follows the options: with -a tolvo writes .dcb, without it dcb. One recipe can
    // hold both traps under different names, as the Z80 one does.
    std::string name = options.find("-a") == std::string::npos ? "`dcb`" : "`.dcb`";
    name += " is a block fill";
    // There is no message, as no_zero draws no warning, and no build, so the recipe's own applies.
    // The values 1 to 255 add up to 32,640, so 65,280 zero bytes come out for 255 bytes of input.
    // Options passed in must keep -C 1, since a comma on the line brings a refusal instead.
    return {.name = name, .options = options, .input = {sample::no_zero}, .result = wrong_bytes::fill_per_value};
}

// The sdcc assemblers: assembled, linked to Intel hex, and that turned into bytes.
// makebin's buffer holds 32 KiB unless -s gives the 64 KiB of the address space.
inline std::string sdas_build(const std::string& assembler, const std::string& linker,
                              const std::string& link_options = "") {
    // link_options stands right before data.ihx and so needs a space at its end, as sdas8051's
    // has. The && stops at a failed step, but a linker that writes no file and still returns 0
    // lets makebin run, and the error is then makebin's. 65536 also bounds what can come out: for
    // one byte more several recipes expect "size of the buffer is too small".
    return assembler + " -o data.rel data.asm && " + linker + " -i " + link_options +
           "data.ihx data.rel >/dev/null && makebin -p -s 65536 data.ihx data.bin";
}

// What sdld6808 and sdldz80 do with an area of 64 KiB or more.
inline std::vector<refusal> sdas_refusals_at_64k(std::vector<refusal> refused) {
    // 65,536 bytes is one more than the largest_input of 65,535 in the recipes that use this. The
    // linker ends with status 0 but leaves no data.ihx, so the message comes from makebin. The
    // recipe's own refusals stay first in the list.
    refused.push_back({"-p -y -C 1", "can't open data.ihx", scrambled(65536)});
    return refused;
}
// The counterpart of the refusal above, one byte further on: at 65,537 bytes a file does appear,
// 65,536 bytes long and with the input's last byte at its start. It cannot be assumed from the
// linker's name: sdasz80 shares sdldz80 with sdasrab, yet its recipe has a refusal at this size.
inline trap sdas_wrap_trap() {
    return {.name = "inputs over 64 KiB wrap, silently",
            .options = "-p -y",
            .input = scrambled(65537),
            .result = wrong_bytes::wrapped_at_64k};
}

// Builds the table on the first call and returns the same one afterwards, so references into it
// stay valid until static objects are destroyed at exit. A new entry needs a unique key, its
// tools, a build and the forms that give exact bytes; record a limit in columns or largest_input
// together with a refusal or trap beyond it. Behaviour shared by a family of assemblers belongs in
// a helper like those above.
inline const std::vector<assembler_recipe>& assembler_recipes() {
    static const std::vector<assembler_recipe> recipes = {
        {.key = "pasmo",
         .name = "pasmo (Z80)",
         .package = "pasmo",
         .version = "0.5.3-7",
         .tools = {"pasmo"},
         .forms = {"-n tbl", "-v -n tbl -w -e", "-D", "-y -D", "-x", "-d", "-s -v -n tbl -w -e"},
         .build = "pasmo data.asm data.bin",
         .word = "dw",
         .largest_input = 65536,
         .traps = {{.name = "inputs over 64 KiB wrap",
                    .options = "-n tbl",
                    .input = scrambled(65537),
                    .result = wrong_bytes::wrapped_at_64k}},
         .notes = "Every notation works: `$ff`, `0xff`, `0ffh` and decimal. Past 64 KiB it wraps to address 0; it "
                  "warns (`64KB limit passed inside instruction`) only when one line crosses the boundary."},

        {.key = "z80asm",
         .name = "z80asm (Z80)",
         .package = "z80asm",
         .version = "1.8-1.1+b1",
         .tools = {"z80asm"},
         .forms = {"-n tbl -e", "-n tbl -w -e", "-y", "-x -D", "-d", "-s -n tbl -w -e"},
         .build = "z80asm -o data.bin data.asm",
         .word = "dw",
         .columns = 59,
         .refused = {{"-v -n tbl", "command or comment expected (was tbl_LEN equ"},
                     {"-n tbl -e -C 74", "junk in byte definition"},
                     {"-n tbl -e -C 151", "junk in byte definition", scrambled(4000)},
                     {"-x -D -C 60", "junk in byte definition", repeated(180, {56, '\xff'}, {4, '\x10'})},
                     {"-d -C 83", "junk in byte definition", scrambled(4000)}},
         .notes = "Every notation works. It reads a name without a colon as an instruction, so the `-v` equate line "
                  "fails. A line of exactly 299 characters loses its line end and runs into the next line, which "
                  "fails: `$ff` lines of 74 values are 299 characters, and so is a last line of 74 values before "
                  "`-e`'s `end` at any `-C` from 74 (`-C 151` on 4,000 bytes); in decimal and `-x -D` the values' "
                  "lengths decide. Lines of `$ff` or decimal numbers stay shorter up to `-C 73`, of `-x -D` numbers "
                  "up to `-C 59`; `0xff`, `0ffh` and 16-bit `$ffff` lines never have 299 characters."},

        {.key = "sdasz80",
         .name = "sdasz80 (sdcc, Z80)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdasz80", "sdldz80", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -n tbl -w"},
         .build = sdas_build("sdasz80", "sdldz80"),
         .word = ".dw",
         .largest_input = 65536,
         .refused = {{"-y", "<q> missing or improper operators"},
                     {"-p", "<u> undefined symbol encountered during assembly"},
                     {"-p -y -e", "<q> missing or improper operators"},
                     {"-p -y", "size of the buffer is too small", scrambled(65537)}},
         .notes = "Its directives need the period (`-p`), its numbers `0x` or decimal (`$` starts a symbol name), and "
                  "its `.end` takes an operand. sdldz80 writes Intel hex, which `makebin -p` turns into bytes; "
                  "without `-s 65536` makebin refuses more than 32,768 bytes (`size of the buffer is too small`)."},

        {.key = "z80_gnu_as",
         .name = "GNU as for Z80 (binutils-z80)",
         .package = "binutils-z80",
         .version = "2.40-2+4+b17",
         .tools = {"z80-unknown-coff-as", "z80-unknown-coff-objcopy"},
         .forms = {"-v -n tbl -w -e", "-a -y -n tbl -w", "-d", "-s -v -n tbl -w -e"},
         .build = "z80-unknown-coff-as -o data.o data.asm && z80-unknown-coff-objcopy -O binary data.o data.bin",
         .word = "dw",
         .traps = {gnu_as_block_fill_trap(), gnu_as_block_fill_trap("-r -C 1")},
         .notes = "It takes the plain dialect, the equate line and `end`; with `-a` it takes `0x` and decimal numbers. "
                  "It takes `-r`'s `dcb` in any notation, as a block fill."},

        {.key = "sdas6808",
         .name = "sdas6808 (sdcc, 68HC08)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdas6808", "sdld6808", "makebin"},
         .forms = {"-p -y", "-p -y -n tbl -v -w", "-p -d", "-p -y -s -b -n tbl -w"},
         .build = sdas_build("sdas6808", "sdld6808"),
         .word = ".dw",
         .words_big_endian = true,
         .largest_input = 65535,
         .refused = sdas_refusals_at_64k({{"-p -y -e", "<q> missing or improper operators"}}),
         .traps = {sdas_wrap_trap()},
         .notes = "Its `.dw` is big endian, as is the length datum of `-w`: `-s -b` gives the input's bytes. For 64 "
                  "KiB sdld6808 writes no file at all (status 0; makebin then fails)."},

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
         .largest_input = 65536,
         .refused = {{"-a -v", "'.EQU' is not a recognized control command"},
                     {"-a -w", "'.HWORD' is not a recognized control command"},
                     {"-a -y", "Unexpected trailing garbage characters"},
                     {"-p", "'.DB' is not a recognized control command"},
                     {"-a", "overflows memory area 'ROM'", scrambled(65537)}},
         .notes = "8-bit only: its 16-bit directive is `.word`, which tolvo does not write. ld65 needs a "
                  "configuration; the one above puts the data at address 0 of a file, and its size is the largest "
                  "input."},

        {.key = "xa",
         .name = "xa (xa65, 6502)",
         .package = "xa65",
         .version = "2.3.14-0.1",
         .tools = {"xa"},
         .forms = {"-p", "-p -d -n tbl -w -e", "-p -s -n tbl -w"},
         .build = "xa -o data.bin data.asm",
         .word = ".dw",
         .columns = 128,
         .word_columns = 64,
         .largest_input = 32768,
         .refused = {{"-p -n tbl -v", "Syntax error"},
                     {"-p -y", "Syntax error"},
                     {"-p -C 129", "Syntax error"},
                     {"-p -s -C 65", "Syntax error"},
                     {"-p -C 1", "Out of memory error", scrambled(40000)}},
         .traps = {{.name = "a line of 256 equal values gives no bytes",
                    .options = "-p -C 256",
                    .input = repeated(512, {1, '\0'}),
                    .result = wrong_bytes::none},
                   {.name = "a line of 256 `$ff` values gives half of them",
                    .options = "-p -C 256",
                    .input = repeated(512, {1, '\xff'}),
                    .result = wrong_bytes::half_of_each_line},
                   {.name = "a line of 128 equal 16-bit values gives no bytes",
                    .options = "-p -s -n tbl -w -C 128",
                    .input = repeated(256, {1, '\0'}),
                    .result = wrong_bytes::datum_only}},
         .notes = "A line of more than 128 bytes of data (`-C 129` and above, `-s -C 65` and above) is refused when "
                  "its values vary, but lines of repeated values are taken, and wrong, at `-C 256` (and, for 16-bit "
                  "data, at `-C 128` and at some widths from 150 to 192). It runs out of memory (`Out of memory "
                  "error`) from about 33,000 lines: 33,330 bytes at `-C 1`, 123,065 at the default 8 columns."},

        {.key = "dasm",
         .name = "dasm (6502 and others)",
         .package = "dasm",
         .version = "2.20.15~20201109+really2.20.14.1-2",
         .tools = {"dasm"},
         .forms = {"-a", "-a -y -n tbl -v -e"},
         .before = " processor 6502\n org 0\n",
         .build = "dasm data.asm -f3 -odata.bin",
         .columns = 101,
         .largest_input = 655360,
         .refused = {{"-a -w", "Unknown Mnemonic '.hword'"},
                     {"-a -C 127", "exit status 139"},
                     {"-a -y -C 102", "exit status 139"},
                     {"-p", "Unknown Mnemonic '.db'"},
                     {"-a -C 1", "Recursion too deep", scrambled(655361)}},
         .notes = "8-bit only: it has no `.hword`. It needs a `processor` and an `org` line. It crashes (a "
                  "segmentation fault, status 139) on a line of more than 512 characters: 127 `$ff` or decimal "
                  "values, 102 `0xff` ones, and leaves a partial file: check its status."},

        {.key = "64tass",
         .name = "64tass (6502)",
         .package = "64tass",
         .version = "1.58.2974-1",
         .tools = {"64tass"},
         .forms = {"-a", "-a -d -n tbl -e"},
         .build = "64tass -q --nostart -o data.bin data.asm",
         .largest_input = 65536,
         .refused = {{"-a -v", "not defined symbol 'equ'"},
                     {"-a -w", "not defined symbol 'hword'"},
                     {"-a -y", "an operator is expected"},
                     {"-p", "not defined symbol 'db'"}},
         .traps = {{.name = "inputs over 64 KiB wrap",
                    .options = "-a",
                    .input = scrambled(65537),
                    .result = wrong_bytes::wrapped_at_64k,
                    .message = "warning: compile offset overflow [-Wwrap-mem]"}},
         .notes = "8-bit only: its 16-bit directive is `.word`, which tolvo does not write. Past 64 KiB it wraps with "
                  "only a warning; `-Werror=wrap-mem` would make that an error."},

        {.key = "avra",
         .name = "avra (AVR)",
         .package = "avra",
         .version = "1.4.2+dfsg-1",
         .tools = {"avra", "objcopy"},
         .forms = {"-p", "-p -y -n tbl -w", "-p -s -n tbl -w"},
         .before = " .eseg\n",
         .build = "avra data.asm >/dev/null && objcopy -I ihex -O binary data.eep.hex data.bin",
         .word = ".dw",
         .largest_input = 65536,
         .harmless = "No .DEVICE definition found",
         .refused = {{"-p -n tbl -v", "Unknown mnemonic/macro: tbl_len"},
                     {"-p -e", "Unknown directive: .END"},
                     {"-p -x", "Illegal operator 'h'"},
                     {"-p", "Segment start above allowed high address", scrambled(65537)}},
         .traps = {{.name = "`.byte` under `.eseg` gives no bytes",
                    .options = "-a",
                    .result = wrong_bytes::none,
                    // objcopy refuses a hex file that holds no data: that is no bytes.
                    .build = "avra data.asm >/dev/null && { objcopy -I ihex -O binary data.eep.hex data.bin "
                             "2>/dev/null || : >data.bin; }"},
                   {.name = "the code segment pads every odd-count `.db` line with a zero",
                    .options = "-p -C 3",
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
         .traps = {gnu_as_block_fill_trap()},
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
                    .input = {sample::even_bytes},
                    .result = wrong_bytes::hex_read_decimal,
                    .message = "Argument out of range",
                    .without_wrapper = true},
                   {.name = "`db` pads every odd-count line with a zero, silently",
                    .options = "-y -e -C 3",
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
         .largest_input = 262144,
         .refused = {{"-e", "invalid argument"}, {"-y -C 1", "out of memory", scrambled(320000)}},
         .notes = "Every notation works; `end` is not a directive of its own. Its memory runs out (`out of memory`) "
                  "from about 300,000 lines: 306,893 bytes at `-C 1`, 762,581 at the default 8 columns; its `-m` "
                  "option gives it more."},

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
                   gnu_as_block_fill_trap(),
                   {.name = "`.dcb` is a block fill, and a value of 0 draws a warning",
                    .options = "-a -r -y -C 1",
                    .result = wrong_bytes::fill_per_value,
                    .message = ".space repeat count is zero, ignored"}},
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
         .traps = {gnu_as_symbol_trap("arm-none-eabi-"), gnu_as_block_fill_trap()},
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
         .traps = {gnu_as_symbol_trap("m68k-linux-gnu-"), gnu_as_symbol_trap("m68k-linux-gnu-", "-r"),
                   gnu_as_block_fill_trap()},
         .notes = "Big endian: `.hword` (and `dcw`, and the `-w` datum) store the high byte first, so 16-bit data need "
                  "`-b`. It also takes the MRI-style `dcb`/`dcw` of `-r` without the period, as data; `.dcb` is a "
                  "block fill."},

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
                    .result = wrong_bytes::padded_to_4,
                    .without_wrapper = true,
                    .build = gnu_as_build("riscv64-linux-gnu-")},
                   gnu_as_block_fill_trap()},
         .notes = "Put the data in `.data` (the ` .data` line): `.text` is padded. `$ff` is refused here, not taken as "
                  "a symbol."},

        {.key = "m68hc11_gnu_as",
         .name = "GNU as for 68HC11 (binutils-m68hc1x)",
         .package = "binutils-m68hc1x",
         .version = "1:2.40+3.5.0",
         .tools = {"m68hc11-as", "m68hc11-objcopy", "m68hc11-nm"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -b -n tbl -w"},
         .build = gnu_as_build("m68hc11-"),
         .word = ".hword",
         .words_big_endian = true,
         .refused = {{"-a -y -v", "Opcode `foo_len' is not recognized"},
                     {"-a -x", "junk at end of line, first unrecognized character is `h'"}},
         .traps = {gnu_as_symbol_trap("m68hc11-"), gnu_as_block_fill_trap(), gnu_as_block_fill_trap("-r -y -C 1")},
         .notes = "Big endian: 16-bit data need `-b`. Like GNU as for Z80 it takes `-r`'s `dcb` as a block fill."},

        {.key = "powerpc_gnu_as",
         .name = "GNU as for PowerPC (binutils-powerpc-linux-gnu)",
         .package = "binutils-powerpc-linux-gnu",
         .version = "2.40-2",
         .tools = {"powerpc-linux-gnu-as", "powerpc-linux-gnu-objcopy"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -b -n tbl -w"},
         .build = gnu_as_build("powerpc-linux-gnu-"),
         .word = ".hword",
         .words_big_endian = true,
         .refused = {{"-a", "reloc 7 not supported by object file format"},
                     {"-a -y -v", "unrecognized opcode: `foo_len'"},
                     {"-r -y", "unrecognized opcode: `dcb'"}},
         .traps = {gnu_as_block_fill_trap()},
         .notes = "Big endian: 16-bit data need `-b`."},

        {.key = "mips_gnu_as",
         .name = "GNU as for MIPS (binutils-mips-linux-gnu)",
         .package = "binutils-mips-linux-gnu",
         .version = "2.40-2cross2",
         .tools = {"mips-linux-gnu-as", "mips-linux-gnu-objcopy"},
         .forms = {"-a -y", "-a -d -n tbl -w -e", "-a -y -s -b -n tbl -w"},
         .build = gnu_as_build("mips-linux-gnu-", ".text", "--no-pad-sections "),
         .word = ".hword",
         .words_big_endian = true,
         .refused = {{"-a", "cannot represent BFD_RELOC_8 relocation in this object file format"},
                     {"-a -y -v", "unrecognized opcode `foo_len .equ 259'"}},
         .traps = {{.name = "without `--no-pad-sections` a section is padded to a multiple of 16 bytes",
                    .options = "-a -y",
                    .result = wrong_bytes::padded_to_16,
                    .build = gnu_as_build("mips-linux-gnu-")},
                   gnu_as_block_fill_trap()},
         .notes = "Big endian: 16-bit data need `-b`. `--no-pad-sections` keeps the section at its length. `$1` and "
                  "the like are registers to it: `-a` draws `register value used as expression` warnings, then fails."},

        {.key = "h8300_gnu_as",
         .name = "GNU as for H8/300 (binutils-h8300-hms)",
         .package = "binutils-h8300-hms",
         .version = "2.16.1-10+b2",
         .tools = {"h8300-hms-as", "h8300-hms-objcopy", "h8300-hms-nm"},
         .forms = {"-a -y -s", "-a -d -s -n tbl -w -e", "-a -y -s -b"},
         .build = gnu_as_build("h8300-hms-"),
         .word = ".hword",
         .words_big_endian = true,
         .refused = {{"-a -y -s -v -n tbl", "unknown opcode"},
                     {"-a -x -s", "junk at end of line, first unrecognized character is `h'"}},
         .traps = {{.name = "an odd number of bytes is padded to an even one",
                    .options = "-a -y",
                    .result = wrong_bytes::padded_to_2},
                   gnu_as_symbol_trap("h8300-hms-", "-a -s"),
                   gnu_as_block_fill_trap()},
         .notes = "16-bit data, big endian (`-b` gives the input's bytes): the section is padded to an even length, "
                  "so 8-bit data of an odd length gain a zero byte."},

        {.key = "sdas8051",
         .name = "sdas8051 (sdcc, 8051)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdas8051", "sdld", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -b -n tbl -w"},
         .build = sdas_build("sdas8051", "sdld", "-b _CODE=0 "),
         .word = ".dw",
         .words_big_endian = true,
         .largest_input = 65536,
         .refused = {{"-y", "<q> missing or improper operators"},
                     {"-p -y -e", "<q> missing or improper operators"},
                     {"-p -y", "size of the buffer is too small", scrambled(65537)}},
         .traps = {{.name = "without `-b _CODE=0` the data start at address 0x20",
                    .options = "-p -y",
                    .result = wrong_bytes::led_by_32_ff,
                    .build = sdas_build("sdas8051", "sdld")}},
         .notes = "Big endian, as the other sdcc assemblers but sdasz80, sdasgb and sdasrab. sdld places the code "
                  "area after the 8051's register banks unless `-b _CODE=0` puts it at 0; makebin fills the gap with "
                  "`ff`."},

        {.key = "sdasgb",
         .name = "sdasgb (sdcc, Game Boy)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdasgb", "sdldgb", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -n tbl -w"},
         .build = sdas_build("sdasgb", "sdldgb"),
         .word = ".dw",
         .largest_input = 65536,
         .refused = {{"-y", "<q> missing or improper operators"},
                     {"-p -y -e", "<q> missing or improper operators"},
                     {"-p -y", "size of the buffer is too small", scrambled(65537)}},
         .notes = "As sdasz80."},

        {.key = "sdasrab",
         .name = "sdasrab (sdcc, Rabbit)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdasrab", "sdldz80", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -n tbl -w"},
         .build = sdas_build("sdasrab", "sdldz80"),
         .word = ".dw",
         .largest_input = 65535,
         .refused = sdas_refusals_at_64k(
             {{"-y", "<q> missing or improper operators"}, {"-p -y -e", "<q> missing or improper operators"}}),
         .traps = {sdas_wrap_trap()},
         .notes = "Debian's sdcc has no sdldrab; sdldz80 links its objects to the exact bytes. For 64 KiB it writes "
                  "no file at all (status 0; makebin then fails)."},

        {.key = "sdasstm8",
         .name = "sdasstm8 (sdcc, STM8)",
         .package = "sdcc",
         .version = "4.2.0+dfsg-1",
         .tools = {"sdasstm8", "sdldstm8", "makebin"},
         .forms = {"-p -y", "-p -d -n tbl -v -w", "-p -y -s -b -n tbl -w"},
         .build = sdas_build("sdasstm8", "sdldstm8"),
         .word = ".dw",
         .words_big_endian = true,
         .largest_input = 65536,
         .refused = {{"-y", "<q> missing or improper operators"},
                     {"-p -y -e", "<o> .org in REL area or directive / mnemonic error"},
                     {"-p -y", "size of the buffer is too small", scrambled(65537)}},
         .notes = "Big endian: 16-bit data need `-b`."},

        {.key = "as31",
         .name = "as31 (8051)",
         .package = "as31",
         .version = "2.3.1-9+b1",
         .tools = {"as31"},
         .forms = {"-p -y", "-p -d -n tbl -w -e", "-p -x", "-p -y -s -b -n tbl -w"},
         .build = "as31 -Fbin -Odata.bin data.asm",
         .word = ".dw",
         .words_big_endian = true,
         .largest_input = 65535,
         .refused = {{"-p", "syntax error near \"db \""},
                     {"-p -y -v -n tbl", "syntax error near \"tbl_LEN \""},
                     {"-p -y -C 1", "Location counter has exceeded 16-bits", scrambled(65536)}},
         .notes = "Big endian: 16-bit data need `-b`. It takes `0x`, `0ffh` and decimal numbers, not `$ff`."},

        {.key = "crasm",
         .name = "crasm (6502, 6800, Z80)",
         .package = "crasm",
         .version = "1.8-3",
         .tools = {"crasm", "objcopy"},
         .forms = {"", "-y", "-x -D", "-d", "-s -w"},
         .before = " cpu 6502\n * = 0\n",
         .build = "crasm -l -x -o data.srec data.asm && objcopy -I srec -O binary data.srec data.bin",
         .word = "dw",
         .columns = 38,
         .word_columns = 34,
         .refused = {{"-n tbl", "Unknown macro or mnemonic"},
                     {"-e", "Unknown macro or mnemonic"},
                     {"-p", "Unknown macro or mnemonic"},
                     {"-y -C 39", "exit status 139"},
                     {"-s -w -C 35", "exit status 139"}},
         .traps = {{.name = "a line of 63 one-digit values loses a byte in every 64",
                    .options = "-d -C 63",
                    .input = repeated(189, {1, '\x05'}),
                    .result = wrong_bytes::zero_every_64th_from_49th}},
         .notes = "It needs a `cpu` line and an origin (`* = 0`). Its status is 0 even after an error: it then "
                  "writes no file, and objcopy fails. Long lines crash it (a segmentation fault, status 139): from "
                  "44 `$ff` values, 45 decimal ones, 39 `0xff` or `0ffh` ones, 35 16-bit `$ffff` ones; some lines "
                  "it takes are wrong (the trap). `-l -x` leave out the listing and the symbol table."},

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
