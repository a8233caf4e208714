/* <table>_find against a search of one entry after another, for the tables of
 * tests/embed/access.sh on both routes: dir_<route> (DIRECTORY, PREFIX 0, in
 * the order of its paths) and rev_<route> (FILES in the reverse order). Each
 * path is looked up, and what lies beside it in that order: the path cut by
 * its last byte, with a byte added, with its last byte one more or one less. */
#include <stdio.h>
#include <string.h>

#include "tolvo/dir_ASM.h"
#include "tolvo/dir_C.h"
#include "tolvo/rev_ASM.h"
#include "tolvo/rev_C.h"

/* The functions CHECK_TABLE generates and main() all add to this count, so a failure in one table
   does not keep the others from being checked. */
static int failures = 0;

/* The probes of a path, each written to `probe` by number, 0 when none is left. */
static int make_probe(const char *path, int number, char *probe, size_t room) {
    /* The longest probe is the path plus one byte plus the terminator, hence length + 2. With the
       caller's 512 bytes, paths of up to 510 bytes fit; a longer one gets no probes, because 0
       ends the caller's loop. The path must not be empty, since several cases index length - 1. */
    size_t length = strlen(path);
    if (length + 2 > room) return 0;
    memcpy(probe, path, length + 1);
    switch (number) {
        case 0: return 1;
        /* "0/ab" becomes "0/a". The result may itself be a path of the table, which is why the
           caller compares with a linear search instead of expecting a miss. */
        case 1: probe[length - 1] = '\0'; return 1;
        /* '~' sorts after the letters, digits and slash that may continue a longer path with the
           same beginning, while \001 in the next case sorts before them. Together they probe both
           ends of the range just behind the path. */
        case 2:
            probe[length] = '~';
            probe[length + 1] = '\0';
            return 1;
        case 3:
            probe[length] = '\001';
            probe[length + 1] = '\0';
            return 1;
        /* Going through unsigned char keeps the sum independent of whether char is signed. A last
           byte of 0xff wraps to 0, which merely cuts the path as case 1 does. */
        case 4: probe[length - 1] = (char)((unsigned char)probe[length - 1] + 1); return 1;
        /* A last byte of 1 would become the terminator, so 0 is returned. That ends the caller's
           loop, but this is the last probe and no other is lost. */
        case 5: probe[length - 1] = (char)((unsigned char)probe[length - 1] - 1); return probe[length - 1] != '\0';
        default: return 0;
    }
}

/* Generates t_linear(), the plain search that serves as the reference, and check_t(), which
   compares t_find() with it by address, NULL included. `order` is 1 for ascending paths and -1 for
   descending: "b" before "a" gives a positive strcmp, and times -1 it is negative, as required.
   Equal neighbours give 0 and fail too, so in a table that passes no path occurs twice. The bound
   i + 1 < count, unlike i < count - 1, does not wrap for an empty table. The minimum of 300
   entries keeps the check from passing on a nearly empty table. */
#define CHECK_TABLE(t, order)                                                                                    \
    static const struct t##_file *t##_linear(const char *path) {                                                 \
        size_t i;                                                                                                \
        for (i = 0; i < t##_count; ++i)                                                                          \
            if (strcmp(t[i].path, path) == 0) return &t[i];                                                      \
        return NULL;                                                                                             \
    }                                                                                                            \
    static void check_##t(void) {                                                                                \
        size_t i;                                                                                                \
        char probe[512];                                                                                         \
        if (t##_count < 300) ++failures, fprintf(stderr, #t ": %u files\n", (unsigned)t##_count);                \
        for (i = 0; i + 1 < t##_count; ++i) {                                                                    \
            int sign = strcmp(t[i].path, t[i + 1].path);                                                         \
            if (order * sign >= 0) ++failures, fprintf(stderr, #t ": %s before %s\n", t[i].path, t[i + 1].path); \
        }                                                                                                        \
        for (i = 0; i < t##_count; ++i) {                                                                        \
            int number;                                                                                          \
            for (number = 0; make_probe(t[i].path, number, probe, sizeof probe); ++number) {                     \
                if (t##_find(probe) != t##_linear(probe)) {                                                      \
                    ++failures;                                                                                  \
                    fprintf(stderr, #t ": the look-up of \"%s\" (beside \"%s\") is wrong\n", probe, t[i].path);  \
                }                                                                                                \
            }                                                                                                    \
        }                                                                                                        \
        if (t##_find("") != NULL) ++failures, fprintf(stderr, #t ": \"\" is found\n");                           \
    }

/* The second argument is the expected direction of the paths. The rev tables show that a look-up
   returns the right element even when the array itself runs downwards. */
CHECK_TABLE(dir_ASM, 1)
CHECK_TABLE(dir_C, 1)
CHECK_TABLE(rev_ASM, -1)
CHECK_TABLE(rev_C, -1)

int main(void) {
    check_dir_ASM();
    check_dir_C();
    check_rev_ASM();
    check_rev_C();
    /* The prefix is the single character 0, and it has to appear as the directory "0/" instead of
       being taken for no prefix. */
    if (strncmp(dir_C[0].path, "0/", 2) != 0) ++failures, fprintf(stderr, "PREFIX 0: %s\n", dir_C[0].path);
    return failures == 0 ? 0 : 1;
}
