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

}  // namespace

constinit MemoryPool MemoryPool::instance_;

constinit const std::array<uint8_t, MemoryPool::largest_pooled / 4 + 1> MemoryPool::class_index_ = [] {
    std::array<uint8_t, MemoryPool::largest_pooled / 4 + 1> t{};
    size_t c = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        while (class_sizes[c] < i * 4) ++c;
        t[i] = static_cast<uint8_t>(c);
    }
    return t;
}();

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

}  // namespace orvane
