#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// How many objects of one class are alive now, for the soak benchmark and the leak tests. The class holds a
// LiveCount<itself> member, which counts in when the object is made (or copied) and out when it goes; the cost
// is one relaxed atomic add each way.
template <class Counted>
class LiveCount {
public:
    LiveCount() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { count_.fetch_sub(1, std::memory_order_relaxed); }

    static std::int64_t alive() { return count_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::int64_t> count_{0};
};

}  // namespace platform
