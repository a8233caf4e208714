# Writes the files of ROUTE ASM as a build for macOS would (APPLE set, 64-bit,
# Clang's assembler), with the functions tolvo_embed and tolvo_embed_files use,
# and converts their data and writes their wrappers with the build step's own script.
# Usage: cmake -DTOLVO_SOURCE_DIR=<dir> -DTOLVO=<tolvo> -DINPUTS=<dir> -DOUT=<dir> -P generate.cmake
cmake_minimum_required(VERSION 3.19)
set(APPLE 1)
set(CMAKE_SIZEOF_VOID_P 8)
include("${TOLVO_SOURCE_DIR}/cmake/TolvoEmbed.cmake")

_tolvo_check_section(tolvo_embed "__TEXT,__blobs" MACHO ASM Clang)
set(jobs "set(TOLVO_RECORD \"${OUT}/record.cmake\")\nset(TOLVO_FOLDER \"${OUT}\")\n")
# name, kind, paths, inputs, align, section, nul
foreach(call "blob|embed||blob.bin|64||FALSE" "placed|embed||blob.bin|16|__TEXT,__blobs|TRUE"
             "assets|table|a.bin,sub/b.bin|a.bin,sub/b.bin|32||FALSE")
  string(REPLACE "|" ";" call "${call}")
  list(GET call 0 name)
  list(GET call 1 kind)
  list(GET call 2 paths)
  list(GET call 3 inputs)
  list(GET call 4 align)
  list(GET call 5 section)
  list(GET call 6 nul)
  string(REPLACE "," ";" paths "${paths}")
  string(REPLACE "," ";" inputs "${inputs}")
  list(TRANSFORM inputs PREPEND "${INPUTS}/")
  set(datas "")
  foreach(input IN LISTS inputs)
    list(LENGTH datas index)
    list(APPEND datas "${OUT}/data/${name}.${index}.s")
  endforeach()
  _tolvo_asm_wrapper(wrapper ${kind} ${name} "${paths}" "${datas}" "${inputs}" ${align} "${section}" ${nul} bytes)
  # Clang's assembler takes bytes; the options tolvo_embed gives it there.
  _tolvo_job_text(job ${name} FOLDER "${OUT}" DETAILS "${OUT}/${name}.job" FORM bytes NUL ${nul} OPTIONS -a -y -C 256 INPUTS ${inputs} OUTPUTS ${datas}
                  WRAPPER "${OUT}/${name}.s" TEXT "${wrapper_text}" DIGEST_LINE "${wrapper_digest_line}"
                  COUNT_LINE "${wrapper_count_line}")
  string(APPEND jobs "${job}")
endforeach()
file(WRITE "${OUT}/jobs.cmake" "${jobs}")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${TOLVO}" "-DJOBS=${OUT}/jobs.cmake"
                        -P "${TOLVO_SOURCE_DIR}/cmake/TolvoRun.cmake" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the conversion failed")
endif()
