// The memory pool's size classes and free lists.
#include "rexx/memory/pool.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(MemoryPool, RequestsTakeTheSmallestClassThatHoldsThem) {
    EXPECT_EQ(MemoryPool::class_size(MemoryPool::size_class(1)), 8u);
    EXPECT_EQ(MemoryPool::class_size(MemoryPool::size_class(9)), 12u);
    EXPECT_EQ(MemoryPool::class_size(MemoryPool::size_class(24576)), 24576u);
    // 24576 is the largest class, so one byte more belongs to none and gives -1.
    EXPECT_EQ(MemoryPool::size_class(24577), -1);
}

TEST(MemoryPool, AFreedBlockIsTheNextOneHandedOut) {
    MemoryPool& pool = MemoryPool::instance();
    void* a = pool.allocate(40);
    void* b = pool.allocate(40);
    EXPECT_NE(a, b);
    pool.release(a, 40);
#if !defined(__SANITIZE_ADDRESS__)
    // The last block released is the first reused. Under AddressSanitizer the address is not
    // compared.
    EXPECT_EQ(pool.allocate(40), a);
#else
    a = pool.allocate(40);
#endif
    pool.release(b, 40);
    pool.release(a, 40);
    // This is above the largest class, yet it is allocated and released through the same calls,
    // again with its size.
    void* large = pool.allocate(100000);
    pool.release(large, 100000);
}

}  // namespace
}  // namespace orvane
