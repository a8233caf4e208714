/* The embedded files, each with its name, for the programs that write them back. */
#include "default_route.h"
#include "empty_ASM.h"
#include "empty_C.h"
#include "one_ASM.h"
#include "one_C.h"
#include "random_ASM.h"
#include "random_C.h"
#include "spaced_ASM.h"
#include "spaced_C.h"

#define EMBEDDED_FILES(X)                                                                  \
    X(default_route) X(empty_ASM) X(empty_C) X(one_ASM) X(one_C) X(random_ASM) X(random_C) \
    X(spaced_ASM) X(spaced_C)
