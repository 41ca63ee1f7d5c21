// How many CPUs this process may run on.
#pragma once

namespace qthcalc {

// The CPUs of the affinity mask (taskset, cgroup cpusets), at least 1; the
// machine's count where the mask cannot be read.
int usableCpuCount();

}  // namespace qthcalc
