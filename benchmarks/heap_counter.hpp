// The heap a benchmark run holds: every operator new and delete of the
// program that links heap_counter.cpp is counted.
#pragma once

namespace benchmarks {

// Starts a new peak from the heap held now; peakHeapBytes() then gives the
// most held above it since.
void startHeapPeak();
long long peakHeapBytes();

}  // namespace benchmarks
