// Shared ownership inside one run of the interpreter. A run uses its variables, tables and traps
// on one thread only, so their counts need no atomic operations, which would otherwise be a good
// part of the cost of every routine call.
#pragma once

#include <memory>
#include <utility>

#include "rexx/memory/pool.h"

namespace orvane {

#if defined(__GLIBCXX__)
template <typename T>
using LocalShared = std::__shared_ptr<T, __gnu_cxx::_S_single>;
template <typename T, typename... Args>
LocalShared<T> make_local_shared(Args&&... args) {
    return std::__allocate_shared<T, __gnu_cxx::_S_single>(PoolAllocator<T>(), std::forward<Args>(args)...);
}
#else
template <typename T>
using LocalShared = std::shared_ptr<T>;
template <typename T, typename... Args>
LocalShared<T> make_local_shared(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}
#endif

}  // namespace orvane
