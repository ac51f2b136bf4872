/*
 * Starts a thread with a fixed stack size, runs the caller's function on it and waits for the end.
 * An exception that leaves the function ends the process, because nothing on that thread catches
 * it.
 */
#include "support/small_stack.hpp"

#include <pthread.h>
#include <stdexcept>

namespace vek::test {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t stackBytes = 1024 * 1024;  // the sanitizer's frames are larger
#else
constexpr std::size_t stackBytes = 256 * 1024;
#endif

void* runWork(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

}  // namespace

void runOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int started =
        pthread_create(&thread, &attributes, runWork, const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    if (started != 0) throw std::runtime_error("cannot start a thread");
    // The thread holds only a pointer to the caller's function, so this must not return earlier.
    pthread_join(thread, nullptr);
}

}  // namespace vek::test
