#include "rexx/memory/pool.h"

#include <array>
#include <cstdint>

namespace orvane {

namespace {

constexpr std::array<size_t, 25> class_sizes = {8,    12,   16,   24,    32,    48,    64,   96,   128,
                                                192,  256,  384,  512,   768,   1024,  1536, 2048, 3072,
                                                4096, 6144, 8192, 12288, 16384, 24576, 32768};

// Blocks are laid out at the alignment of any type, so a 12-byte class takes 16 bytes.
constexpr size_t stride(size_t size) {
    constexpr size_t align = alignof(std::max_align_t);
    return (size + align - 1) / align * align;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooling = false;
#else
constexpr bool pooling = true;
#endif

}  // namespace

constinit MemoryPool MemoryPool::instance_;

// The class of a request is one table read, indexed by the size in 4-byte steps.
static const std::array<uint8_t, MemoryPool::largest_pooled / 4 + 1>& class_index() {
    static const auto table = [] {
        std::array<uint8_t, MemoryPool::largest_pooled / 4 + 1> t{};
        size_t c = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            while (class_sizes[c] < i * 4) ++c;
            t[i] = static_cast<uint8_t>(c);
        }
        return t;
    }();
    return table;
}

int MemoryPool::size_class(size_t size) {
    if (size > largest_pooled) return -1;
    return class_index()[(size + 3) / 4];
}

size_t MemoryPool::class_size(int size_class) {
    return class_sizes[static_cast<size_t>(size_class)];
}

void MemoryPool::refill(int size_class) {
    // Chunks are never given back: the pool only grows while the process lives.
    auto* chunk = static_cast<unsigned char*>(::operator new(chunk_size));
    size_t step = stride(class_size(size_class));
    FreeBlock* head = nullptr;
    for (size_t offset = (chunk_size / step - 1) * step;; offset -= step) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + offset);
        block->next = head;
        head = block;
        if (offset == 0) break;
    }
    free_lists_[size_class] = head;
}

void* MemoryPool::allocate(size_t size) {
    int c = pooling ? size_class(size) : -1;
    if (c < 0) return ::operator new(size);
    if (!free_lists_[c]) refill(c);
    FreeBlock* block = free_lists_[c];
    free_lists_[c] = block->next;
    return block;
}

void MemoryPool::release(void* block, size_t size) {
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

}  // namespace orvane
