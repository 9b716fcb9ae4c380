#include "rexx/run/own_stack.h"

#include <pthread.h>

#include <exception>

namespace orvane {

namespace {

struct Job {
    const std::function<void()>& work;
    std::exception_ptr failure;
};

void* run_job(void* argument) {
    auto* job = static_cast<Job*>(argument);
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

}  // namespace orvane
