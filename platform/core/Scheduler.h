#pragma once
// Scheduled calls of a component's own operations by name, and the timed routines it started.
// Both are keyed by their component and die with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace sc {

class Component;
using RoutineId = std::uint64_t;

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    void invoke(Component& target, std::string_view op, float delaySeconds, bool realTime);
    // Cancels the target's pending calls of `op`, or all of them when `op` is empty.
    void cancel(const Component& target, std::string_view op);
    bool isPending(const Component& target, std::string_view op) const;

    RoutineId start(Component& owner, Routine&& routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);

    // Runs the calls that are due, then resumes the routines whose wait is over.
    void run();
    // Drops everything of a component that is being destroyed.
    void forget(const Component& owner);
    void clear();

    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t liveRoutines() const;

  private:
    struct Call {
        Ref<Component> target;
        PooledString op;  // pooled: a long name must not cost a heap allocation per call
        double due;
        bool realTime;
        std::uint64_t order;
    };
    struct Running {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
    };
    bool isDue(const Routine::promise_type& p) const;
    // Resumes a routine; returns false once it has finished (and destroys it).
    bool resume(Running& r);
    void kill(Running& r);

    const Clock& clock_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::vector<Call> dueScratch_;  // the calls of one pass, kept so that a pass allocates nothing
    std::uint64_t nextOrder_ = 0;
    RoutineId nextRoutine_ = 1;
    Running running_{};  // the routine being resumed right now
    bool killRunning_ = false;
};

}  // namespace sc
