#pragma once
// Calls methods by name after a delay of game time, once or repeatedly (MonoBehaviour's Invoke
// and InvokeRepeating). Due calls run after Update, after the coroutines, in the order they were
// scheduled. Pending calls survive disabling and deactivating the behaviour; they end when it
// is destroyed or cancelled. Internal to the stand-in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class MonoBehaviour;

namespace detail {

class InvokeScheduler {
public:
    static InvokeScheduler& get();
    static void Clear();

    // `repeatRate` <= 0 calls once.
    void schedule(MonoBehaviour* host, std::string_view methodName, float delay, float repeatRate);
    void cancel(const MonoBehaviour* host);
    void cancel(const MonoBehaviour* host, std::string_view methodName);
    static bool Pending(const MonoBehaviour* host);
    static bool Pending(const MonoBehaviour* host, std::string_view methodName);

private:
    struct Entry {
        Ref<MonoBehaviour> host;
        const MonoBehaviour* hostKey = nullptr;
        std::string methodName;
        double due = 0.0;
        double repeatRate = 0.0;  // 0: once
        std::uint64_t serial = 0;
        bool cancelled = false;
    };

    InvokeScheduler() = default;
    void run();

    static InvokeScheduler* instance_;
    std::vector<Entry> entries_;
    std::uint64_t serial_ = 0;
};

}  // namespace detail
}  // namespace engine
