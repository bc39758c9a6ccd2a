#pragma once
// This process's memory as Linux counts it, for benchmarks that report what a step costs
// in resident memory rather than in time.

#include <fstream>
#include <string>

namespace testsupport {

// A "Vm..." line of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
inline long statusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// Starts VmHWM, the peak, again from the resident memory of now.
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace testsupport
