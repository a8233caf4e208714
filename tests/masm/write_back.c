/* Writes every file embedded on ROUTE MASM into the folder its argument names,
   as <name> and <table>.<index>, each with exactly its bytes; exits 1 when one
   is not aligned as asked, lacks the zero byte asked for, has an end other than
   its data plus its size, cannot be written, or when a table's look-up does not
   find its own paths. */
#include <stdint.h>
#include <stdio.h>

#include "tolvo/assets.h"
#include "tolvo/blob.h"
#include "tolvo/empty.h"
#include "tolvo/every.h"
#include "tolvo/page.h"
#include "tolvo/placed.h"
#include "save_file.h"
#include "tolvo/texts.h"
#include "tolvo/wide.h"

#define EMBEDDED_FILES(X) \
    X(blob, 64, 0) X(page, 4096, 1) X(wide, 8192, 0) X(empty, 16, 1) X(every, 16, 0) X(placed, 16, 0)
#define EMBEDDED_TABLES(X) X(assets, 32, 0) X(texts, 64, 1)

#define SAVE_FILE(name, align, nul)                 \
    if ((uintptr_t)name % align != 0) return 1;     \
    if (nul && name[name##_size] != 0) return 1;    \
    if (name##_end != name + name##_size) return 1; \
    if (save(argv[1], #name, name, name##_size)) return 1;

#define SAVE_TABLE(table, align, nul)                                    \
    for (i = 0; i < table##_count; ++i) {                                \
        snprintf(file, sizeof file, "%s.%u", #table, (unsigned)i);       \
        if ((uintptr_t)table[i].data % align != 0) return 1;             \
        if (nul && table[i].data[table[i].size] != 0) return 1;          \
        if (save(argv[1], file, table[i].data, table[i].size)) return 1; \
        if (table##_find(table[i].path) != &table[i]) return 1;          \
    }                                                                    \
    if (table##_find("missing") != NULL) return 1;

int main(int argc, char **argv) {
    char file[64];
    size_t i;
    if (argc != 2) return 2;
    EMBEDDED_FILES(SAVE_FILE)
    EMBEDDED_TABLES(SAVE_TABLE)
    return 0;
}
