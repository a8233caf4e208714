/* Nanoseconds a look-up in the table `assets`: assets_find against a search of
 * one entry after another (the look-up tolvo_embed_files generated before its
 * sorted index), each over copies of every path in a shuffled order. Checks
 * first that both find every path and no missing one; prints
 * "<find ns> <linear ns>". Built by bench/embed.sh. */
#define _POSIX_C_SOURCE 199309L
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "tolvo/assets.h"

static const struct assets_file *linear_find(const char *path) {
    size_t i;
    for (i = 0; i < assets_count; ++i) {
        const char *a = assets[i].path;
        const char *b = path;
        while (*a != '\0' && *a == *b) {
            ++a;
            ++b;
        }
        if (*a == *b) return &assets[i];
    }
    return NULL;
}

static double now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

typedef const struct assets_file *find_function(const char *path);

/* Looks every key up, again and again for at least a quarter of a second. */
static double ns_per_lookup(find_function *find, char **keys, size_t count) {
    uintptr_t sink = 0;
    size_t lookups = 0, i;
    double start = now_ns(), elapsed;
    do {
        for (i = 0; i < count; ++i) sink ^= (uintptr_t)find(keys[i]);
        lookups += count;
        elapsed = now_ns() - start;
    } while (elapsed < 2.5e8);
    if (sink == 1) puts(""); /* keeps the calls */
    return elapsed / (double)lookups;
}

int main(void) {
    size_t count = assets_count, i;
    char **keys = malloc(count * sizeof *keys);
    uint32_t state = 12345;
    if (keys == NULL) return 1;
    for (i = 0; i < count; ++i) {
        size_t length = strlen(assets[i].path) + 1;
        keys[i] = malloc(length);
        if (keys[i] == NULL) return 1;
        memcpy(keys[i], assets[i].path, length);
    }
    for (i = count; i > 1; --i) {
        size_t j;
        char *key;
        state = state * 1664525u + 1013904223u;
        j = state % i;
        key = keys[i - 1];
        keys[i - 1] = keys[j];
        keys[j] = key;
    }
    for (i = 0; i < count; ++i) {
        const struct assets_file *found = assets_find(keys[i]);
        if (found == NULL || strcmp(found->path, keys[i]) != 0 || found != linear_find(keys[i])) {
            fprintf(stderr, "embed_lookup: %s: found the wrong entry\n", keys[i]);
            return 1;
        }
    }
    if (assets_find("no/such/file") != NULL || assets_find("") != NULL) {
        fprintf(stderr, "embed_lookup: found a path that is not in the table\n");
        return 1;
    }
    printf("%.1f %.1f\n", ns_per_lookup(assets_find, keys, count), ns_per_lookup(linear_find, keys, count));
    return 0;
}
