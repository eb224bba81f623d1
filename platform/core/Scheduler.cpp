/*
 * Keeps two lists, delayed calls by operation name and coroutine routines, and works them off in
 * run(). A routine runs inside start() up to its first wait; after that a pass resumes it when
 * isDue() says so, and resume() destroys it once it has ended or was stopped while running.
 * Routines stopped while waiting leave a null handle in the list, which run() sweeps out at its
 * end, so places in the list hold while it is being walked.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sc {

double detail::routineClock(WaitKind kind) {
    const Clock& c = Runtime::current().clock();
    return kind == WaitKind::RealTime ? c.realtime : c.time;
}
std::uint64_t detail::routineFrame() {
    return Runtime::current().clock().frameCount;
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::invoke(Component& target, std::string_view op, float delaySeconds, bool realTime) {
    const double now = realTime ? clock_.realtime : clock_.time;
    // A negative delay counts as 0: at time 5, a delay of -1 is due at 5. The order number breaks
    // ties and identifies the call in run().
    calls_.push_back({Ref<Component>(&target), PooledString(op), now + std::max(0.0f, delaySeconds), realTime,
                      nextOrder_++});
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.target.get() == &target && (op.empty() || c.op == op); });
}

bool Scheduler::isPending(const Component& target, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.target.get() == &target && (op.empty() || c.op == op);
    });
}

RoutineId Scheduler::start(Component& owner, Routine&& routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    // The handle was released from the Routine, so a refusal has to destroy it here or the
    // coroutine frame would leak. Ids start at 1, which leaves 0 free to mean not started.
    if (owner.isDestroying() || !owner.gameObject().activeInHierarchy()) {
        handle.destroy();
        return 0;
    }
    const RoutineId id = nextRoutine_++;
    Running running{id, Ref<Component>(&owner), handle};
    // Runs to its first wait right away, as a call would.
    if (resume(running)) routines_.push_back(running);
    // Also returned when the routine already ended in its first run; stop() then finds nothing
    // under the id.
    return id;
}

void Scheduler::kill(Running& r) {
    // The routine being resumed is still on the stack: resume() finishes it once it suspends.
    if (r.handle == running_.handle) return;
    r.handle.destroy();
    r.handle = {};
}

void Scheduler::stop(RoutineId id) {
    // Covers a routine still in its first run, which is not in the list yet: the flag makes
    // resume() destroy it once it hands control back.
    if (running_.handle && running_.id == id) killRunning_ = true;
    for (Running& r : routines_) {
        if (r.id == id && r.handle) kill(r);
    }
}

void Scheduler::stopAll(const Component& owner) {
    if (running_.handle && running_.owner.get() == &owner) killRunning_ = true;
    for (Running& r : routines_) {
        if (r.handle && r.owner.get() == &owner) kill(r);
    }
}

void Scheduler::forget(const Component& owner) {
    cancel(owner, {});
    stopAll(owner);
}

void Scheduler::clear() {
    calls_.clear();
    for (Running& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
}

std::size_t Scheduler::liveRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return bool(r.handle); }));
}

bool Scheduler::isDue(const Routine::promise_type& p) const {
    switch (p.wait) {
        case WaitKind::GameTime:
            // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999,
            // which still counts as reaching 1.
            return clock_.time >= p.resumeAt - 1e-9;
        case WaitKind::RealTime:
            return clock_.realtime >= p.resumeAt - 1e-9;
        case WaitKind::NextFrame:
            // Strictly later: a wait begun in frame 10 ends in frame 11, not in a second pass of
            // frame 10.
            return clock_.frameCount > p.waitFrame;
        case WaitKind::None:
            return true;
    }
    return true;
}

bool Scheduler::resume(Running& r) {
    // A routine may start another while it runs, so the outer one's state is saved and put back
    // around the nested resume.
    const Running outer = running_;
    const bool outerKilled = killRunning_;
    running_ = r;
    killRunning_ = false;
    r.handle.resume();
    const bool killed = killRunning_;
    running_ = outer;
    killRunning_ = outerKilled;
    if (killed) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    if (!r.handle.done()) return true;
    if (r.handle.promise().error) {
        try {
            std::rethrow_exception(r.handle.promise().error);
        } catch (const std::exception& e) {
            log::error(std::string("routine failed: ") + e.what());
        }
    }
    r.handle.destroy();
    r.handle = {};
    return false;
}

void Scheduler::run() {
    // Calls due now, earliest first; calls scheduled by these wait for the next pass.
    // The buffer is reused from pass to pass; a nested pass (a call that runs one) gets a fresh one.
    std::vector<Call> due = std::move(dueScratch_);
    due.clear();
    for (const Call& c : calls_) {
        const double now = c.realTime ? clock_.realtime : clock_.time;
        if (now >= c.due - 1e-9) due.push_back(c);
    }
    if (!due.empty()) {
        // Taken out before they run, so a call that schedules itself again adds a fresh entry that
        // is not removed with the old one.
        std::erase_if(calls_, [&](const Call& c) {
            return std::any_of(due.begin(), due.end(), [&](const Call& d) { return d.order == c.order; });
        });
        // Ties keep the order they were made in; std::sort, unlike std::stable_sort, needs no heap buffer.
        std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        for (const Call& c : due) {
            Component* target = c.target.get();
            // An earlier call of this pass may have destroyed the target.
            if (!target || target->isDestroying()) continue;
            const OpInfo* op = target->type().findOp(c.op);
            if (!op) {
                log::error("scheduled call: " + target->type().name + " has no operation \"" +
                           std::string(c.op) + "\"");
                continue;
            }
            op->call(*target, OpArg{});
        }
    }
    due.clear();
    dueScratch_ = std::move(due);

    // Routines started during this pass already ran to their first wait.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (!r.handle) continue;
        Component* owner = r.owner.get();
        if (!owner || owner->isDestroying()) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        if (!isDue(r.handle.promise())) continue;
        Running copy = r;  // resuming may start routines and grow the list
        const bool alive = resume(copy);
        // Indexed afresh because r may dangle once the list has grown. A finished routine was
        // destroyed through the copy, so the list's own handle must be nulled here.
        if (routines_[i].handle) routines_[i].handle = alive ? copy.handle : Routine::Handle{};
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

}  // namespace sc
