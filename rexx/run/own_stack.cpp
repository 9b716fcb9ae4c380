/*
 * Runs a function on a pthread of the requested stack size, handing its exception back to the
 * waiting caller, and works out how low each thread's recursion may go.
 */
#include "rexx/run/own_stack.h"

#include <pthread.h>

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

struct Job {
    // A reference is enough: the caller joins the thread before the work or this Job goes away.
    const std::function<void()>& work;
    std::exception_ptr failure;
};

void* run_job(void* argument) {
    auto* job = static_cast<Job*>(argument);
    // An exception leaving a thread's start function would terminate the process, so it is kept
    // for the joining thread to rethrow.
    try {
        job->work();
    } catch (...) {
        job->failure = std::current_exception();
    }
    return nullptr;
}

}  // namespace

bool run_on_own_stack(size_t stack_size, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    struct Attributes {
        pthread_attr_t& a;
        ~Attributes() { pthread_attr_destroy(&a); }
    } owned{attributes};
    if (pthread_attr_setstacksize(&attributes, stack_size) != 0) return false;
    Job job{work, nullptr};
    pthread_t thread;
    if (pthread_create(&thread, &attributes, run_job, &job) != 0) return false;
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
    return true;
}

namespace {

const char* find_stack_floor() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return nullptr;
    void* low = nullptr;
    size_t size = 0;
    int got = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    if (got != 0 || low == nullptr) return nullptr;
    // A 64 MB stack keeps 8 MB in reserve; an eighth of 2 MB is only 256 KB, so 512 KB is kept.
    return static_cast<const char*>(low) + std::max(size / 8, size_t{512} << 10);
}

}  // namespace

// Asked once for each thread: the main thread's answer costs a read of the process's memory map,
// and INTERPRET parses again on every pass of a loop.
const char* stack_floor() {
    thread_local const char* const floor = find_stack_floor();
    return floor;
}

}  // namespace orvane
