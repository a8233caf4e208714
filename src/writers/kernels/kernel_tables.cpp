// The kernels' tables, built at compile time and held once for every target.
#include "writers/kernels/decimal16_compaction.h"
#include "writers/kernels/decimal32_compaction.h"
#include "writers/kernels/decimal8_compaction.h"
#include "writers/kernels/hex32_compaction.h"

constexpr std::array<decimal16::compaction, 64> decimal16::compactions = decimal16::make_compactions();
constexpr std::array<decimal16::single_compaction, 5> decimal16::single_compactions = decimal16::make_single_compactions();
alignas(128) constexpr std::array<decimal32::compaction, 32> decimal32::compactions = decimal32::make_compactions();
alignas(32) constexpr std::array<decimal8::compaction, 256> decimal8::compactions = decimal8::make_compactions();
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::little_endian_compactions = hex32::make_compactions(false);
alignas(64) constexpr std::array<hex32::compaction, 9> hex32::big_endian_compactions = hex32::make_compactions(true);
