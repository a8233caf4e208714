/* Writes the embedded array's bytes to the file named by its argument. */
#include <stdio.h>

typedef unsigned char U8;
#include "logo.c"

int main(int argc, char **argv) {
    FILE *out;
    if (argc != 2 || (out = fopen(argv[1], "wb")) == NULL) return 2;
    if (fwrite(logo, 1, logo_LEN, out) != logo_LEN) return 1;
    return fclose(out) != 0;
}
