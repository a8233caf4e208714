// Every kernel reads no further than the margin the value stream keeps readable
// after the input's end (read_past): the margin's end is put against a page that
// cannot be read, and each kernel's text must still be the portable kernel's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "output_plan.h"
#include "test_support.h"
#include "writers/kernels/kernel_list.h"
#include "writers/shared/output_buffer.h"
#include "writers/shared/row_layout.h"
#include "writers/shared/value_stream.h"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define TOLVO_GUARDED_READS 1
#include <sys/mman.h>

#include <new>
#endif

#if TOLVO_GUARDED_READS

// While armed, the next large array is mapped on pages of its own with one more
// page after it, so that the page after the stream's block can be made
// unreadable without touching anything else. Every other array comes from malloc.
namespace {
constexpr std::size_t page = page_size;
bool map_next_large_array = false;
void* mapped_array = nullptr;
std::size_t mapped_bytes = 0;
}  // namespace

void* operator new[](std::size_t size) {
    if (map_next_large_array && size >= value_stream::block_size) {
        map_next_large_array = false;
        mapped_bytes = (size + page - 1) / page * page + page;
        mapped_array = mmap(nullptr, mapped_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped_array == MAP_FAILED) throw std::bad_alloc();
        return mapped_array;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete[](void* memory) noexcept {
    if (memory != nullptr && memory == mapped_array) {
        munmap(memory, mapped_bytes);
        mapped_array = nullptr;
    } else {
        std::free(memory);
    }
}
void operator delete[](void* memory, std::size_t) noexcept { operator delete[](memory); }

namespace {

// The text of `kernel` from a stream whose input ends read_past bytes before its
// block does, the page after the block unreadable: so the margin after the
// input's end reaches exactly to that page. The block is found by its first bytes.
std::string guarded_text(const row_kernel& kernel, const output_plan& plan, const std::string& bytes) {
    std::FILE* in = stream_of(bytes);
    std::FILE* out = std::tmpfile();
    {
        map_next_large_array = true;
        value_stream values(in, plan.group_size);
        map_next_large_array = false;
        char* block = nullptr;
        char* const first = static_cast<char*>(mapped_array);
        for (char* at = first; block == nullptr && at + page < first + mapped_bytes; at += page) {
            if (std::memcmp(at, bytes.data(), 64) == 0) block = at;
        }
        if (block == nullptr) return "<the stream's block was not found>";
        char* guard = block + value_stream::block_size;
        if (mprotect(guard, page, PROT_NONE) != 0) return "<the page after the block could not be protected>";
        output_buffer buffer(out);
        kernel.write(values, buffer, plan, layout_of(plan));
        finish_output(buffer);
        mprotect(guard, page, PROT_READ | PROT_WRITE);
    }
    std::string text = contents_of(out);
    std::fclose(in);
    std::fclose(out);
    return text;
}

TEST(kernels, read_nothing_past_the_readable_margin) {
    const std::vector<std::vector<std::string>> forms = {{"-c"},
                                                         {},
                                                         {"-c", "-s"},
                                                         {"-c", "-d"},
                                                         {"-d"},
                                                         {"-s", "-x", "-D"},
                                                         {"-c", "-T"},
                                                         {"-c", "-T", "-d"},
                                                         {"-s", "-d", "-b"},
                                                         {"-c", "-s", "-d"},
                                                         {"-D"},
                                                         {"-c", "-s", "-b"}};
    for (const auto& form : forms) {
        for (int columns : {1, 7, 8, 13, 16, 32, 100, 256}) {
            std::vector<std::string> arguments = form;
            arguments.insert(arguments.end(), {"-C", std::to_string(columns)});
            const output_plan plan = make_output_plan(settings_from(arguments));
            for (std::size_t blocks : {0, 1}) {
                const std::string bytes = seeded_bytes(
                    (blocks + 1) * value_stream::block_size - value_stream::read_past, static_cast<unsigned>(columns));
                const std::string expected = guarded_text(portable_kernel, plan, bytes);
                ASSERT_NE(expected.front(), '<') << expected;
                for (const row_kernel* k : row_kernels()) {
                    if (k == &portable_kernel || k->tier > supported_tier() || !k->serves(plan)) continue;
                    ASSERT_EQ(guarded_text(*k, plan, bytes), expected) << k->name << " " << joined(arguments);
                }
            }
        }
    }
}

}  // namespace

#else

TEST(kernels, read_nothing_past_the_readable_margin) {
    GTEST_SKIP() << "needs Linux's mmap and mprotect, and no AddressSanitizer, which keeps operator new[] for itself";
}

#endif
