/* Writes the embedded blob to the file its first argument names (and, when
   built with a second one, that to the second argument). */
#include <stdio.h>

#include "tolvo/blob.h"
#ifdef SECOND_BLOB
#include "tolvo/c_blob.h"
#endif

static int save(const char *path, const unsigned char *bytes, size_t size) {
    FILE *out = fopen(path, "wb");
    if (out == NULL) return 1;
    if (size != 0 && fwrite(bytes, 1, size, out) != size) return 1;
    return fclose(out) != 0;
}

int main(int argc, char **argv) {
    if (argc < 2) return 2;
#ifdef SECOND_BLOB
    if (argc < 3 || save(argv[2], c_blob, c_blob_size)) return 1;
#endif
    return save(argv[1], blob, blob_size);
}
