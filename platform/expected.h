// A value or the error that kept it from being made: the return type of operations that can fail in
// an ordinary way. (The standard library's own form arrives with C++23.)
#pragma once

#include <utility>
#include <variant>

namespace platform {

template <typename E>
struct Unexpected {
    E error;
};

// Decaying the type makes an lvalue argument, such as fd.error(), be copied into the result
// instead of referred to.
template <typename E>
Unexpected<std::decay_t<E>> unexpected(E&& error) {
    return {std::forward<E>(error)};
}

// Index 0 holds the value and index 1 the error. Both constructors are implicit, so a function can
// return a plain value or unexpected(...) directly.
template <typename T, typename E>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <typename G>
    Expected(Unexpected<G> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Asking a failed result for its value throws std::bad_variant_access, and so does error() on
    // a successful one.
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    template <typename U>
    T value_or(U&& fallback) const& {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// With no value to hold, a flag tells the outcome, and return {} means success. Here error() does
// not check: after success it gives a value-initialized E.
template <typename E>
class Expected<void, E> {
public:
    Expected() = default;
    template <typename G>
    Expected(Unexpected<G> failure) : error_(std::move(failure.error)), failed_(true) {}

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return error_; }

private:
    E error_{};
    bool failed_ = false;
};

}  // namespace platform
