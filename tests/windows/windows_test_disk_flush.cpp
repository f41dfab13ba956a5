// Saves reach the disk through the Windows call.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/disk_flush.h"
#include "support/squadron_fixture.h"

TEST(WindowsDiskFlush, AWrittenFileIsFlushedWithItsBytes) {
    TemporaryDirectory directory;
    std::FILE* file = std::fopen("flushed.bin", "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite("\x01\x00\xFF", 1, 3, file), 3u);
    EXPECT_TRUE(flush_to_disk(file));
    // Read back while the first stream is still open: fclose writes out buffered bytes itself, so
    // closing earlier would hide a flush that left them behind.
    std::ifstream reread("flushed.bin", std::ios::binary);
    std::ostringstream bytes;
    bytes << reread.rdbuf();
    // The explicit length keeps the zero byte: without it the expected string would stop after
    // \x01, one byte instead of three.
    EXPECT_EQ(bytes.str(), std::string("\x01\x00\xFF", 3));
    std::fclose(file);
}

TEST(WindowsDiskFlush, AFileOpenOnlyForReadingCannotBeFlushedToDisk) {
    TemporaryDirectory directory;
    // Mode "rb" does not create a file, so an empty one is made first.
    std::FILE* created = std::fopen("read-only.bin", "wb");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    std::FILE* file = std::fopen("read-only.bin", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(flush_to_disk(file));
    std::fclose(file);
}
