/* Writes every embedded file into the directory named by its argument, and
   checks the ALIGN request. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "write_back.h"

static int save(const char *directory, const char *name, const unsigned char *bytes, size_t size) {
    char path[4096];
    FILE *out;
    snprintf(path, sizeof path, "%s/%s", directory, name);
    if ((out = fopen(path, "wb")) == NULL) return 1;
    if (size != 0 && fwrite(bytes, 1, size, out) != size) return 1;
    return fclose(out) != 0;
}

int main(int argc, char **argv) {
    int failures = 0;
    if (argc != 2) return 2;
#define SAVE(name) failures += save(argv[1], #name, name, name##_size);
    EMBEDDED_FILES(SAVE)
    if ((uintptr_t)one_ASM % 64 != 0) failures++;
    return failures != 0;
}
