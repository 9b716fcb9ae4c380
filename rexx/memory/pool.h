// The interpreter's memory pool: blocks of a few fixed sizes carved from 32 KB chunks and kept on
// free lists, so that the values, variables and tree nodes that a program makes and drops all the
// time cost a list push or pop. Larger requests go to the system. Chunks stay until the process
// ends. Under the address sanitizer every request goes to the system, so that no error hides in a
// chunk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace orvane {

class MemoryPool {
public:
    static MemoryPool& instance() { return instance_; }

    // A list pop or push, inline, for the small blocks that values and variables come and go in.
    void* allocate(size_t size) {
        int c = pooling ? size_class(size) : -1;
        if (c < 0) return ::operator new(size);
        if (!free_lists_[c]) [[unlikely]]
            refill(c);
        FreeBlock* block = free_lists_[c];
        free_lists_[c] = block->next;
        return block;
    }
    void release(void* block, size_t size) {
        if (!block) return;
        int c = pooling ? size_class(size) : -1;
        if (c < 0) {
            ::operator delete(block);
            return;
        }
        auto* free_block = static_cast<FreeBlock*>(block);
        free_block->next = free_lists_[c];
        free_lists_[c] = free_block;
    }

    static constexpr size_t chunk_size = 32768;
    static constexpr size_t largest_pooled = 24576;
    // The size class of a request, or -1 for one above the largest pooled size: one table read,
    // indexed by the size in 4-byte steps.
    static int size_class(size_t size) {
        if (size > largest_pooled) return -1;
        return class_index_[(size + 3) / 4];
    }
    static size_t class_size(int size_class);

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool pooling = false;
#else
    static constexpr bool pooling = true;
#endif
    static MemoryPool instance_;
    static constexpr int class_count = 25;
    static const std::array<uint8_t, largest_pooled / 4 + 1> class_index_;
    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* free_lists_[class_count] = {};
    void refill(int size_class);
};

// A standard allocator over the pool, for allocate_shared and containers.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(MemoryPool::instance().allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { MemoryPool::instance().release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// Gives a class its memory from the pool.
struct PoolAllocated {
    static void* operator new(size_t size) { return MemoryPool::instance().allocate(size); }
    static void operator delete(void* block, size_t size) { MemoryPool::instance().release(block, size); }
};

}  // namespace orvane
