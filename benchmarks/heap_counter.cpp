/*
 * Replaces the global operator new and delete to keep a running total of heap bytes and its
 * highest value. Atomics hold both, as threads allocate at once; a measurement is the peak less
 * the total at its start.
 */
#include "heap_counter.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> heapNow{0};
std::atomic<long long> heapPeak{0};
std::atomic<long long> heapBase{0};

void* counted(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    // Counts the block's usable size, which may exceed the request, because uncounted can ask for
    // the same figure again without a stored size.
    const long long now = heapNow += static_cast<long long>(malloc_usable_size(block));
    long long peak = heapPeak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another
    // thread's is at least as high.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {}
    return block;
}

void uncounted(void* block) {
    if (block == nullptr) return;
    heapNow -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* block) noexcept { uncounted(block); }
void operator delete[](void* block) noexcept { uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { uncounted(block); }

namespace benchmarks {

void startHeapPeak() {
    heapBase = heapNow.load();
    heapPeak = heapBase.load();
}

long long peakHeapBytes() { return heapPeak.load() - heapBase.load(); }

}  // namespace benchmarks
