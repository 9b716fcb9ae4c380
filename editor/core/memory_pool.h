// The editor's memory: small blocks come from per-size free lists carved out of 8 KiB chunks, so
// that the many line nodes of a large file cost no header each and are recycled at once. With
// NO_FLISTS in the environment the C library serves every block instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

namespace pux {

// The pool's own bookkeeping comes from the C library, so that it never calls back into itself.
template <typename T>
struct LibraryAllocator {
    using value_type = T;
    LibraryAllocator() = default;
    template <typename U>
    LibraryAllocator(const LibraryAllocator<U>&) {}
    T* allocate(std::size_t count) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the elements may themselves be pointers
        if (void* block = std::malloc(count * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t) { std::free(block); }
    friend bool operator==(const LibraryAllocator&, const LibraryAllocator&) { return true; }
};

class MemoryPool {
public:
    static constexpr std::size_t chunk_size = 8192;
    static constexpr std::size_t largest_block = 4096;
    // 72 is a line node's size: a file of a million lines costs 24 MB less than it would in 96.
    static constexpr std::array<std::size_t, 20> class_sizes = {8,   12,  16,  24,  32,  48,   64,   72,   96,   128,
                                                                192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};

    MemoryPool();
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* allocate(std::size_t size);
    void free(void* block);
    void* reallocate(void* block, std::size_t size);

    // The block size that serves a request, or 0 when the C library serves it.
    static std::size_t block_size_for(std::size_t size);

private:
    int class_of(const void* block) const;  // -1: not a pool block
    bool add_chunk(int size_class);

    std::array<std::uint8_t, largest_block / 4 + 1> class_table_{};
    std::array<void*, class_sizes.size()> free_lists_{};
    // A slab is one huge page of the processor, so that a large file costs a few page faults
    // rather than one for every 4 KiB of its lines.
    static constexpr std::size_t chunks_per_slab = 256;
    static constexpr std::size_t slab_size = chunk_size * chunks_per_slab;
    // Slab start / slab_size -> the class of each of its chunks (-1 while unused). Every free looks
    // its block up here, so the table stays as small as the number of slabs: a few hundred
    // entries for a file of many megabytes, which stay in the cache.
    using ChunkClasses = std::array<std::int8_t, chunks_per_slab>;
    std::unordered_map<std::uintptr_t, ChunkClasses, std::hash<std::uintptr_t>, std::equal_to<std::uintptr_t>,
                       LibraryAllocator<std::pair<const std::uintptr_t, ChunkClasses>>>
        slab_classes_;
    // Blocks freed one after another mostly lie in the same slab: the last one looked up is kept.
    mutable std::uintptr_t last_slab_ = 0;
    mutable const ChunkClasses* last_classes_ = nullptr;
    std::vector<void*, LibraryAllocator<void*>> slabs_;
    std::vector<void*, LibraryAllocator<void*>> spare_chunks_;
};

// The three hooks through which the editor takes memory: the pool, or the C library's allocator.
struct AllocationHooks {
    void* (*allocate)(std::size_t size);
    void (*free)(void* block);
    void* (*reallocate)(void* block, std::size_t size);
};

// Chooses the hooks once, at start-up: the C library's when no_flists, else the pool.
void choose_allocation_hooks(bool no_flists);
const AllocationHooks& allocation_hooks();

}  // namespace pux
