# Writes the files of ROUTE ASM as a build for macOS would (APPLE set, 64-bit,
# Clang's assembler), with the functions tolvo_embed and tolvo_embed_files use,
# and converts their data with the build step's own script.
# Usage: cmake -DTOLVO_SOURCE_DIR=<dir> -DTOLVO=<tolvo> -DINPUTS=<dir> -DOUT=<dir> -P generate.cmake
cmake_minimum_required(VERSION 3.18)
set(APPLE 1)
set(CMAKE_SIZEOF_VOID_P 8)
include("${TOLVO_SOURCE_DIR}/cmake/TolvoEmbed.cmake")

# Clang's assembler takes bytes; the options tolvo_embed gives it there.
file(WRITE "${OUT}/jobs.cmake" "set(TOLVO_FORM bytes)
set(TOLVO_OPTIONS -a -y -C 256)
set(TOLVO_INPUTS \"${INPUTS}/blob.bin\" \"${INPUTS}/blob.bin\" \"${INPUTS}/a.bin\" \"${INPUTS}/sub/b.bin\")
set(TOLVO_OUTPUTS blob.data.s placed.data.s assets.1.s assets.2.s)
")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${TOLVO}" "-DJOBS=${OUT}/jobs.cmake" "-DFOLDER=${OUT}"
                        -DSTAMP=stamp -P "${TOLVO_SOURCE_DIR}/cmake/TolvoRun.cmake" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the conversion failed")
endif()

_tolvo_asm_embed_text(text blob "${OUT}/blob.data.s" 64 "" FALSE)
file(WRITE "${OUT}/blob.s" "${text}")
_tolvo_check_section(tolvo_embed "__TEXT,__blobs" MACHO ASM Clang)
_tolvo_asm_embed_text(text placed "${OUT}/placed.data.s" 16 "__TEXT,__blobs" TRUE)
file(WRITE "${OUT}/placed.s" "${text}")
_tolvo_asm_table_text(text assets "a.bin;sub/b.bin" "${OUT}/assets.1.s;${OUT}/assets.2.s" 32 "" FALSE)
file(WRITE "${OUT}/assets.s" "${text}")
