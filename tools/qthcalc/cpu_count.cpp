/*
 * Counts the CPUs open to the calling thread, preferring the affinity mask to the hardware count.
 */
#include "tools/qthcalc/cpu_count.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace qthcalc {

int usableCpuCount() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) return std::max(1, CPU_COUNT(&mask));
    // hardware_concurrency() may return 0 when the count is unknown; max turns that into 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace qthcalc
