#include <cstdlib>
#include <new>

#include "editor/core/memory_pool.h"
#include "editor/core/start_up.h"

// Every block the editor takes, line texts and lists included, comes through its allocation hooks:
// the pool, or the C library's allocator with NO_FLISTS. Blocks taken before the hooks are chosen
// come from the C library, and the pool hands such blocks back to it.
void* operator new(std::size_t size) {
    if (void* block = pux::allocation_hooks().allocate(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return pux::allocation_hooks().allocate(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return pux::allocation_hooks().allocate(size ? size : 1);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    pux::allocation_hooks().free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    pux::allocation_hooks().free(block);
}
void operator delete(void* block) noexcept {
    pux::allocation_hooks().free(block);
}
void operator delete[](void* block) noexcept {
    pux::allocation_hooks().free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    pux::allocation_hooks().free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    pux::allocation_hooks().free(block);
}

int main(int argc, char** argv) {
    return pux::run_editor(argc, argv);
}
