#include "editor/core/memory_pool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

// Under the address sanitizer a free block is poisoned until it is handed out again, so that a use
// after free of a pool block is caught as it would be with the C library's allocator.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define POOL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define POOL_POISON(block, size) ((void)(block), (void)(size))
#define POOL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace pux {

namespace {

// A free block's first bytes hold the next free block; the link is copied bytewise, since a 12-byte
// block is only 4-aligned. The link is read and written with the block unpoisoned for the moment.
void* next_of(void* block) {
    void* next;
    POOL_UNPOISON(block, sizeof next);
    std::memcpy(&next, block, sizeof next);
    return next;
}

void set_next(void* block, void* next) {
    POOL_UNPOISON(block, sizeof next);
    std::memcpy(block, &next, sizeof next);
    POOL_POISON(block, sizeof next);
}

}  // namespace

MemoryPool::MemoryPool() {
    int size_class = 0;
    for (std::size_t words = 0; words < class_table_.size(); ++words) {
        while (class_sizes[size_class] < words * 4) ++size_class;
        class_table_[words] = static_cast<std::uint8_t>(size_class);
    }
}

MemoryPool::~MemoryPool() {
    for (void* slab : slabs_) {
        POOL_UNPOISON(slab, slab_size);
        std::free(slab);
    }
}

std::size_t MemoryPool::block_size_for(std::size_t size) {
    if (size > largest_block) return 0;
    for (std::size_t block : class_sizes)
        if (block >= size) return block;
    return 0;
}

bool MemoryPool::add_chunk(int size_class) {
    // Chunks are cut from slabs aligned to their size, so the slab and the chunk of any address
    // inside one follow from the address alone.
    if (spare_chunks_.empty()) {
        void* slab = std::aligned_alloc(slab_size, slab_size);
        if (!slab) return false;
        // Where huge pages are given only on request, the slab asks for one.
        ::madvise(slab, slab_size, MADV_HUGEPAGE);
        slabs_.push_back(slab);
        slab_classes_[reinterpret_cast<std::uintptr_t>(slab) / slab_size].fill(-1);
        for (std::size_t i = chunks_per_slab; i-- > 0;)
            spare_chunks_.push_back(static_cast<char*>(slab) + i * chunk_size);
    }
    void* chunk = spare_chunks_.back();
    spare_chunks_.pop_back();
    auto address = reinterpret_cast<std::uintptr_t>(chunk);
    slab_classes_[address / slab_size][address % slab_size / chunk_size] = static_cast<std::int8_t>(size_class);
    auto* bytes = static_cast<char*>(chunk);
    POOL_POISON(chunk, chunk_size);
    std::size_t size = class_sizes[size_class];
    std::size_t count = chunk_size / size;
    for (std::size_t i = 0; i < count; ++i)
        set_next(bytes + i * size, i + 1 < count ? bytes + (i + 1) * size : nullptr);
    free_lists_[size_class] = chunk;
    return true;
}

int MemoryPool::class_of(const void* block) const {
    auto address = reinterpret_cast<std::uintptr_t>(block);
    std::uintptr_t slab = address / slab_size;
    if (!last_classes_ || slab != last_slab_) {
        auto found = slab_classes_.find(slab);
        if (found == slab_classes_.end()) return -1;
        last_slab_ = slab;
        last_classes_ = &found->second;  // the map's entries never move
    }
    return (*last_classes_)[address % slab_size / chunk_size];
}

void* MemoryPool::allocate(std::size_t size) {
    if (size > largest_block) return std::malloc(size);
    int size_class = class_table_[(size + 3) / 4];
    if (!free_lists_[size_class] && !add_chunk(size_class)) return nullptr;
    void* block = free_lists_[size_class];
    free_lists_[size_class] = next_of(block);
    POOL_UNPOISON(block, class_sizes[size_class]);
    return block;
}

void MemoryPool::free(void* block) {
    if (!block) return;
    int size_class = class_of(block);
    if (size_class < 0) {
        std::free(block);
        return;
    }
    POOL_POISON(block, class_sizes[size_class]);
    set_next(block, free_lists_[size_class]);
    free_lists_[size_class] = block;
}

void* MemoryPool::reallocate(void* block, std::size_t size) {
    if (!block) return allocate(size);
    int size_class = class_of(block);
    if (size_class < 0) return std::realloc(block, size);
    if (class_sizes[size_class] >= size) return block;
    void* grown = allocate(size);
    if (!grown) return nullptr;
    std::memcpy(grown, block, class_sizes[size_class]);
    free(block);
    return grown;
}

namespace {

// The editor's pool lives as long as the process: blocks are freed into it until the very end, and
// its chunks go back to the system when the program ends.
MemoryPool* pool() {
    alignas(MemoryPool) static unsigned char storage[sizeof(MemoryPool)];
    static MemoryPool* instance = new (storage) MemoryPool;
    return instance;
}

const AllocationHooks library_hooks{&std::malloc, &std::free, &std::realloc};
const AllocationHooks pool_hooks{[](std::size_t size) { return pool()->allocate(size); },
                                 [](void* block) { pool()->free(block); },
                                 [](void* block, std::size_t size) { return pool()->reallocate(block, size); }};
const AllocationHooks* chosen_hooks = &library_hooks;

}  // namespace

void choose_allocation_hooks(bool no_flists) {
    chosen_hooks = no_flists ? &library_hooks : &pool_hooks;
}

const AllocationHooks& allocation_hooks() {
    return *chosen_hooks;
}

}  // namespace pux
