/* The embedded files, each with its name, its alignment and whether a zero byte
   follows it, for the programs that write them back. */
#include "a_name_longer_than_tolvo_takes_ASM.h"
#include "a_name_longer_than_tolvo_takes_C.h"
#include "default_route.h"
#include "empty_ASM.h"
#include "empty_C.h"
#include "empty_text_ASM.h"
#include "empty_text_C.h"
#include "one_ASM.h"
#include "one_C.h"
#include "placed_ASM.h"
#include "placed_C.h"
#include "random_ASM.h"
#include "random_C.h"
#include "spaced_ASM.h"
#include "spaced_C.h"
#include "starred_ASM.h"
#include "starred_C.h"
#include "table_ASM.h"
#include "table_C.h"
#include "text_ASM.h"
#include "text_C.h"
#include "texts_ASM.h"
#include "texts_C.h"
#include "wide_ASM.h"
#include "wide_C.h"

#if CHECK_LINUX_FILES
#include "proc_ASM.h"
#include "proc_C.h"
#include "sys_ASM.h"
#include "sys_C.h"
/* These four entries join EMBEDDED_FILES only where CHECK_LINUX_FILES is nonzero; an undefined
   macro counts as 0 in #if. */
#define LINUX_FILES(X) X(proc_ASM, 16, 0) X(proc_C, 16, 0) X(sys_ASM, 16, 1) X(sys_C, 16, 1)
#else
/* The empty list lets EMBEDDED_FILES end with LINUX_FILES(X) in both builds. */
#define LINUX_FILES(X)
#endif

/* X is a macro that receives the name, the alignment in bytes and 1 or 0 for the zero byte.
   Nothing separates the entries, so X must bring its own semicolons. An entry needs its header
   included above, since X may paste suffixes onto the name, as one_C gives one_C_size and
   one_C_end. */
#define EMBEDDED_FILES(X)                                                                    \
    X(default_route, 16, 0) X(empty_ASM, 16, 0) X(empty_C, 16, 0) X(one_ASM, 64, 0)          \
    X(one_C, 64, 0) X(random_ASM, 16, 0) X(random_C, 16, 0) X(spaced_ASM, 16, 0)             \
    X(spaced_C, 16, 0) X(starred_ASM, 16, 0) X(starred_C, 16, 0)                             \
    X(a_name_longer_than_tolvo_takes_ASM, 16, 0) X(a_name_longer_than_tolvo_takes_C, 16, 0) \
    X(wide_ASM, 8192, 0) X(wide_C, 8192, 0) X(text_ASM, 16, 1) X(text_C, 16, 1)              \
    X(empty_text_ASM, 16, 1) X(empty_text_C, 16, 1) X(placed_ASM, 16, 0) X(placed_C, 16, 0)  \
    LINUX_FILES(X)

/* Tables have a list of their own because each name stands for an array of files with a _count and
   a _find. The alignment and the zero byte are demanded of every file in the table, not of the
   array. */
#define EMBEDDED_TABLES(X) \
    X(table_ASM, 16, 0) X(table_C, 16, 0) X(texts_ASM, 64, 1) X(texts_C, 64, 1)
