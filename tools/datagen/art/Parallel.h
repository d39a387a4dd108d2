#pragma once
// Runs independent jobs on a few threads; the first failure stops the rest.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace art {

template <class Job> bool parallelFor(std::size_t count, Job job, std::string& error)
{
    std::mutex lock;
    std::string firstError;
    std::size_t next = 0;
    auto worker = [&] {
        for (;;) {
            std::size_t k;
            {
                std::lock_guard<std::mutex> g(lock);
                if (next >= count || !firstError.empty()) return;
                k = next++;
            }
            std::string e;
            if (!job(k, e)) {
                std::lock_guard<std::mutex> g(lock);
                if (firstError.empty()) firstError = e;
            }
        }
    };
    // A quarter of the cores, at most four: the machine is shared.
    const unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    if (!firstError.empty()) {
        error = firstError;
        return false;
    }
    return true;
}

} // namespace art
