// The interpreter's memory pool: blocks of a few fixed sizes carved from 32 KB chunks and kept on
// free lists, so that the values, variables and tree nodes that a program makes and drops all the
// time cost a list push or pop. Larger requests go to the system. Chunks stay until the process
// ends. Under the address sanitizer every request goes to the system, so that no error hides in a
// chunk.
#pragma once

#include <cstddef>
#include <new>

namespace orvane {

class MemoryPool {
public:
    static MemoryPool& instance() { return instance_; }

    void* allocate(size_t size);
    void release(void* block, size_t size);

    // The size class of a request, or -1 for one above the largest pooled size.
    static int size_class(size_t size);
    static size_t class_size(int size_class);
    static constexpr size_t chunk_size = 32768;
    static constexpr size_t largest_pooled = 24576;

private:
    static MemoryPool instance_;
    static constexpr int class_count = 25;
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
