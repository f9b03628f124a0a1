#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace ferinax::bench {
std::atomic<std::size_t> allocationCount{0};
}

void* operator new(std::size_t size) {
    ++ferinax::bench::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
