/*
 * Exercises the editor's block allocator first by direct calls and then through the whole program.
 * The direct tests fix how a request is rounded up to a block size, how freed blocks come back,
 * and when reallocating moves the data. The last test runs the editor on one file with and without
 * NO_FLISTS and expects the same file both times.
 */
#include "editor/core/memory_pool.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

// A request of 13 bytes passes the 12-byte class and gets 16, and a request of 0 still gets the
// smallest block, 8. Past 4096 the answer is 0, meaning that no class holds it.
TEST(MemoryPool, ServesEachSizeFromTheSmallestClassThatHoldsIt) {
    struct Case {
        std::size_t request;
        std::size_t block;
    } cases[] = {{0, 8}, {8, 8}, {9, 12}, {12, 12}, {13, 16}, {100, 128}, {4096, 4096}, {4097, 0}};
    for (const Case& c : cases) EXPECT_EQ(MemoryPool::block_size_for(c.request), c.block) << c.request;
}

TEST(MemoryPool, ReusesTheLastFreedBlockAndKeepsBlocksApart) {
    MemoryPool pool;
    void* a = pool.allocate(10);
    void* b = pool.allocate(10);
    // Both requests of 10 round up to 12, and neighbouring blocks carry nothing between them.
    EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 12);
    pool.free(a);
    EXPECT_EQ(pool.allocate(12), a) << "last freed, first reused";
    std::vector<void*> many;
    for (int i = 0; i < 3000; ++i) {  // more than one chunk of 24-byte blocks
        void* block = pool.allocate(24);
        // Each block is filled to its full 24 bytes with its own number, so an overlap would show
        // up below in the last byte of an earlier block.
        std::memset(block, i & 0xff, 24);
        many.push_back(block);
    }
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(static_cast<unsigned char*>(many[i])[23], i & 0xff);
    for (void* block : many) pool.free(block);
    pool.free(b);
}

TEST(MemoryPool, ReallocatingGrowsOnlyPastTheBlockSize) {
    MemoryPool pool;
    char* block = static_cast<char*>(pool.allocate(10));
    std::memcpy(block, "0123456789ab", 12);
    EXPECT_EQ(pool.reallocate(block, 12), block);
    // The block really holds 12 bytes, so 12 stays in place while 13 needs the 16-byte class and
    // has to move, taking the old contents along.
    char* grown = static_cast<char*>(pool.reallocate(block, 13));
    EXPECT_NE(grown, block);
    EXPECT_EQ(std::string(grown, 12), "0123456789ab");
    char* big = static_cast<char*>(pool.allocate(5000));  // from the C library, and back to it
    big = static_cast<char*>(pool.reallocate(big, 10000));
    big[9999] = 'x';
    pool.free(big);
    pool.free(grown);
}

TEST(MemoryPool, TheEditorBehavesTheSameWithTheLibraryAllocator) {
    for (bool no_flists : {false, true}) {
        harness::ScratchDir dir;
        std::string text;
        for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
        dir.write("f", text);
        dir.write("prof", testing::profile("bottom\nfile\n"));
        harness::Invocation invocation{.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()};
        if (no_flists) invocation.env.emplace_back("NO_FLISTS", "1");
        auto outcome = harness::run("pux", invocation);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(dir.read("f"), text);
    }
}

}  // namespace
}  // namespace pux
