# clang as an MSVC compiler for 64-bit Windows: it defines _MSC_VER and not
# __GNUC__, so the generated files take the branch that MSVC takes, and it
# writes COFF objects. Only objects are built (nothing is linked: there is no
# MSVC library here).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_ASM_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_C_FLAGS_INIT -fms-compatibility)
set(CMAKE_CXX_FLAGS_INIT -fms-compatibility)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
