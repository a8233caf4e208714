/* The embedded files, each with its name, its alignment and whether a zero byte
   follows it, for the programs that write them back. */
#include "tolvo/a_name_longer_than_tolvo_takes_ASM.h"
#include "tolvo/a_name_longer_than_tolvo_takes_C.h"
#include "tolvo/default_route.h"
#include "tolvo/empty_ASM.h"
#include "tolvo/empty_C.h"
#include "tolvo/empty_text_ASM.h"
#include "tolvo/empty_text_C.h"
#include "tolvo/one_ASM.h"
#include "tolvo/one_C.h"
#include "tolvo/placed_ASM.h"
#include "tolvo/placed_C.h"
#include "tolvo/random_ASM.h"
#include "tolvo/random_C.h"
#include "tolvo/spaced_ASM.h"
#include "tolvo/spaced_C.h"
#include "tolvo/starred_ASM.h"
#include "tolvo/starred_C.h"
#include "tolvo/table_ASM.h"
#include "tolvo/table_C.h"
#include "tolvo/text_ASM.h"
#include "tolvo/text_C.h"
#include "tolvo/texts_ASM.h"
#include "tolvo/texts_C.h"
#include "tolvo/wide_ASM.h"
#include "tolvo/wide_C.h"

#if CHECK_LINUX_FILES
#include "tolvo/proc_ASM.h"
#include "tolvo/proc_C.h"
#include "tolvo/sys_ASM.h"
#include "tolvo/sys_C.h"
#define LINUX_FILES(X) X(proc_ASM, 16, 0) X(proc_C, 16, 0) X(sys_ASM, 16, 1) X(sys_C, 16, 1)
#else
#define LINUX_FILES(X)
#endif

/* Kept as written: clang-format 14 rewraps this list differently at each run. */
/* clang-format off */
#define EMBEDDED_FILES(X)                                                                    \
    X(default_route, 16, 0) X(empty_ASM, 16, 0) X(empty_C, 16, 0) X(one_ASM, 64, 0)          \
    X(one_C, 64, 0) X(random_ASM, 16, 0) X(random_C, 16, 0) X(spaced_ASM, 16, 0)             \
    X(spaced_C, 16, 0) X(starred_ASM, 16, 0) X(starred_C, 16, 0)                             \
    X(a_name_longer_than_tolvo_takes_ASM, 16, 0) X(a_name_longer_than_tolvo_takes_C, 16, 0) \
    X(wide_ASM, 8192, 0) X(wide_C, 8192, 0) X(text_ASM, 16, 1) X(text_C, 16, 1)              \
    X(empty_text_ASM, 16, 1) X(empty_text_C, 16, 1) X(placed_ASM, 16, 0) X(placed_C, 16, 0)  \
    LINUX_FILES(X)
/* clang-format on */

#define EMBEDDED_TABLES(X) X(table_ASM, 16, 0) X(table_C, 16, 0) X(texts_ASM, 64, 1) X(texts_C, 64, 1)
