/* Writes `size` bytes to <directory>/<name>; 0 when every byte and the close
   succeeded. Shared by the embedding test's programs, C and C++ alike. */
#ifndef TOLVO_TEST_SAVE_FILE_H
#define TOLVO_TEST_SAVE_FILE_H
#include <stddef.h>
#include <stdio.h>

static int save(const char *directory, const char *name, const unsigned char *bytes, size_t size) {
    char path[4096];
    FILE *out;
    snprintf(path, sizeof path, "%s/%s", directory, name);
    if ((out = fopen(path, "wb")) == NULL) return 1;
    if (size != 0 && fwrite(bytes, 1, size, out) != size) return 1;
    return fclose(out) != 0;
}
#endif
