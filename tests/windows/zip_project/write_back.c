/* Writes every embedded file into the folder its argument names, as
   blob_<route> and table_<route>.<index> (ROUTE MASM with WITH_MASM), each with exactly its bytes; exits 1
   when a file cannot be written, when a blob is not aligned to 32 or lacks the
   zero byte after it, or when a table's look-up does not find its own paths. */
#include <stdint.h>
#include <stdio.h>

#include "tolvo/blob_ASM.h"
#include "tolvo/blob_C.h"
#include "tolvo/table_ASM.h"
#include "tolvo/table_C.h"
#ifdef WITH_MASM
#include "tolvo/blob_MASM.h"
#include "tolvo/table_MASM.h"
#endif

static int save(const char *folder, const char *name, const unsigned char *bytes, size_t size) {
    char path[4096];
    FILE *out;
    if ((size_t)snprintf(path, sizeof path, "%s/%s", folder, name) >= sizeof path) return 1;
    out = fopen(path, "wb");
    if (out == NULL) return 1;
    if (size != 0 && fwrite(bytes, 1, size, out) != size) return 1;
    return fclose(out) != 0;
}

#define SAVE_TABLE(table, route)                                         \
    for (i = 0; i < table##_count; ++i) {                                \
        snprintf(name, sizeof name, "table_%s.%u", route, (unsigned)i);  \
        if (save(argv[1], name, table[i].data, table[i].size)) return 1; \
        if (table##_find(table[i].path) != &table[i]) return 1;          \
    }                                                                    \
    if (table##_find("missing") != NULL) return 1;

int main(int argc, char **argv) {
    char name[64];
    size_t i;
    if (argc != 2) return 2;
    if ((uintptr_t)blob_ASM % 32 != 0 || (uintptr_t)blob_C % 32 != 0) return 1;
    if (blob_ASM[blob_ASM_size] != 0 || blob_C[blob_C_size] != 0) return 1;
    if (blob_ASM_end != blob_ASM + blob_ASM_size || blob_C_end != blob_C + blob_C_size) return 1;
    if (save(argv[1], "blob_ASM", blob_ASM, blob_ASM_size) || save(argv[1], "blob_C", blob_C, blob_C_size)) return 1;
    SAVE_TABLE(table_ASM, "ASM")
    SAVE_TABLE(table_C, "C")
#ifdef WITH_MASM
    if ((uintptr_t)blob_MASM % 32 != 0 || blob_MASM[blob_MASM_size] != 0) return 1;
    if (blob_MASM_end != blob_MASM + blob_MASM_size) return 1;
    if (save(argv[1], "blob_MASM", blob_MASM, blob_MASM_size)) return 1;
    SAVE_TABLE(table_MASM, "MASM")
#endif
    return 0;
}
