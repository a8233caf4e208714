#include "count_input_bytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.h"
#include "writers/shared/value_stream.h"

namespace {

// What the stream gives from where it is to its end.
std::string rest_of(std::FILE* stream) {
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, stream)) != 0;) text.append(block, got);
    return text;
}

TEST(count_input_bytes, file_is_counted_and_read_again_from_its_start) {
    for (std::size_t size : {0u, 1u, 4097u, 300001u}) {
        std::string bytes = seeded_bytes(size, 3);
        std::FILE* in = stream_of(bytes);
        EXPECT_EQ(count_input_bytes(in), static_cast<byte_count_type>(size));
        EXPECT_EQ(rest_of(in), bytes);
        std::fclose(in);
    }
}

// Past 4 GiB the count must not wrap, on 32-bit hosts too (64-bit file offsets).
TEST(count_input_bytes, sparse_file_past_4_gib_is_counted_exactly) {
    std::FILE* in = std::tmpfile();
    const byte_count_type size = (byte_count_type{5} << 30) + 3;
    ASSERT_EQ(ftruncate(fileno(in), static_cast<off_t>(size)), 0);
    EXPECT_EQ(count_input_bytes(in), size);
    EXPECT_EQ(ftello(in), 0);
    std::fclose(in);
}

TEST(count_input_bytes, file_read_partway_counts_and_resumes_from_there) {
    std::string bytes = seeded_bytes(10000, 4);
    std::FILE* in = stream_of(bytes);
    std::fseek(in, 123, SEEK_SET);
    EXPECT_EQ(count_input_bytes(in), 10000 - 123);
    EXPECT_EQ(rest_of(in), bytes.substr(123));
    std::fclose(in);
}

// Pseudo-files state a size that is not their content (0 under /proc, 4096 under
// /sys); they are counted by reading them.
TEST(count_input_bytes, pseudo_files_are_counted_by_their_content) {
    int opened = 0;
    for (const char* path : {"/proc/version", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        std::FILE* in = std::fopen(path, "rb");
        if (in == nullptr) continue;
        ++opened;
        std::string content = rest_of(in);
        std::rewind(in);
        EXPECT_EQ(count_input_bytes(in), static_cast<byte_count_type>(content.size())) << path;
        EXPECT_EQ(rest_of(in), content) << path;
        std::fclose(in);
    }
    if (opened == 0) GTEST_SKIP() << "neither /proc/version nor /sys/kernel/mm/transparent_hugepage/enabled opens here";
}

TEST(count_input_bytes, pipe_is_copied_aside_and_read_from_the_copy) {
    std::string bytes = seeded_bytes(200003, 6);
    std::string path = testing::TempDir() + "/count_input_bytes_pipe";
    {
        std::FILE* source = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), source);
        std::fclose(source);
    }
    std::FILE* in = popen(("cat " + path).c_str(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(count_input_bytes(in), static_cast<byte_count_type>(bytes.size()));
    EXPECT_EQ(rest_of(in), bytes);
    pclose(in);
    unlink(path.c_str());
}

// Once the copy has taken the input's place, a read of it that fails names the
// copy, not the user's input. A directory in the copy's place makes the read fail.
TEST(count_input_bytes, failed_read_of_the_copy_names_the_copy) {
    EXPECT_EXIT(
        {
            std::FILE* in = popen("printf abc", "r");
            count_input_bytes(in);
            dup2(open("/", O_RDONLY | O_DIRECTORY), fileno(in));
            value_stream values(in, 1);
        },
        testing::ExitedWithCode(1),
        "^tolvo: cannot read the temporary copy of standard input in .+: Is a directory\n$");
}

}  // namespace
