/* Writes every embedded file into the directory named by its argument: each
   file as <name>, each table's files as <table>.<index> with their paths, one
   a line, in <table>.paths. Checks what the files themselves cannot show: the
   alignment, the end, the zero byte after the data, and the look-up. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "save_file.h"
#include "write_back.h"

/* Declared here by hand with no length, so sizeof cannot be used on them; main() compares just
   their first bytes. */
extern const unsigned char dashed[];
extern const unsigned char underscored[];

/* Returns 1 so that a caller can report a failure and count it in one expression. */
static int wrong(const char *name, const char *what) {
    fprintf(stderr, "%s: %s\n", name, what);
    return 1;
}

/* Gives the number of failed properties, each reported on its own. For a single file `end` is the
   separate symbol name_end, so that comparison tests the generated symbol; the tables have no such
   symbol per entry, and their callers pass data + size, which agrees by construction. */
static int check(const char *name, const unsigned char *bytes, size_t size, const unsigned char *end, size_t align,
                 int nul) {
    int failures = 0;
    if ((uintptr_t)bytes % align != 0) failures += wrong(name, "not aligned");
    if (end != bytes + size) failures += wrong(name, "the end is not where the size says");
    /* The zero byte is not part of the size: for an empty text, size is 0 and bytes[0] must be 0.
       Without `nul` this byte lies outside the data, so it is read only when `nul` is set. */
    if (nul && bytes[size] != 0) failures += wrong(name, "no zero byte after the data");
    return failures;
}

/* Generates save_table(), needed once per table because each has its own struct type. The entries
   are saved under their index, since a path may contain slashes; the line number in the .paths
   file links the two. The look-up must return the same element, so two entries with one path could
   not both pass. The misses are "random.bin" one byte short, one byte longer and with a leading
   slash. fclose stands left of || so that it runs whatever the count, and a write error that shows
   only at the close is still a failure. */
#define TABLE_FUNCTIONS(table, align, nul)                                                                          \
    static int save_##table(const char *directory) {                                                                \
        char name[64];                                                                                              \
        int failures = 0;                                                                                           \
        size_t i;                                                                                                   \
        FILE *paths;                                                                                                \
        snprintf(name, sizeof name, "%s/%s.paths", directory, #table);                                              \
        if ((paths = fopen(name, "wb")) == NULL) return 1;                                                          \
        for (i = 0; i < table##_count; ++i) {                                                                       \
            const struct table##_file *file = &table[i];                                                            \
            fprintf(paths, "%s\n", file->path);                                                                     \
            snprintf(name, sizeof name, "%s.%u", #table, (unsigned)i);                                              \
            failures += save(directory, name, file->data, file->size);                                              \
            failures += check(name, file->data, file->size, file->data + file->size, align, nul);                   \
            if (table##_find(file->path) != file) failures += wrong(name, "not found by its path");                 \
        }                                                                                                           \
        if (table##_find("") != NULL || table##_find("random.bi") != NULL || table##_find("random.bin2") != NULL || \
            table##_find("/random.bin") != NULL)                                                                    \
            failures += wrong(#table, "a path that is not there was found");                                        \
        return fclose(paths) != 0 || failures;                                                                      \
    }
/* Expanded at file scope, so that the save functions exist before main() calls them through the
   same list. */
EMBEDDED_TABLES(TABLE_FUNCTIONS)

int main(int argc, char **argv) {
    int failures = 0;
    if (argc != 2) return 2;
/* #name gives the output file's name, while name_size and name_end are pasted from the same word,
   so an entry in the list needs only the symbol itself. The macro expands to two full statements
   and fits only where a list of statements may stand. */
#define SAVE(name, align, nul)                           \
    failures += save(argv[1], #name, name, name##_size); \
    failures += check(#name, name, name##_size, name##_end, align, nul);
    EMBEDDED_FILES(SAVE)
#define SAVE_TABLE(table, align, nul) failures += save_##table(argv[1]);
    EMBEDDED_TABLES(SAVE_TABLE)
    /* The tolvo_add_source outputs compiled in: one.bin's byte and random.bin's first bytes. */
    if (dashed[0] != 0xff) failures += wrong("dashed", "wrong bytes");
    /* random_C holds the same file through its own header, so it serves as the expected value; the
       comparison needs at least 16 bytes in both arrays. */
    if (memcmp(underscored, random_C, 16) != 0) failures += wrong("underscored", "wrong bytes");
    /* Reduced to 0 or 1 because an exit status keeps only the low 8 bits: 256 failures returned as
       they are would read as success. */
    return failures != 0;
}
