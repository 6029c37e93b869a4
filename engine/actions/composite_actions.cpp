// Sequence, spawn and repeat. When every part is finite they are timed actions
// that map their progress onto the parts (so they can be eased); with an
// endless or custom part they fall back to stepping the parts in turn.
#include <algorithm>

#include "engine/actions/action_cast.h"
#include "engine/actions/actions.h"

namespace engine::act {

namespace {

using TimedPtr = std::unique_ptr<TimedAction>;

// Adds the unrounded durations, so the total agrees with the curStart_ sums that update() builds
// from the same values.
double totalOf(const std::vector<TimedPtr>& steps) {
    double sum = 0;
    for (auto& s : steps) sum += s->exactDuration();
    return sum;
}

double longestOf(const std::vector<TimedPtr>& parts) {
    double m = 0;
    for (auto& p : parts) m = std::max(m, p->exactDuration());
    return m;
}

// cur_ is the step now running and curStart_ the summed duration of the steps before it. Both move
// only forward until start() resets them, so a finished step is not reopened when progress drops
// back.
class Sequence : public TimedAction {
public:
    // The base is initialised before steps_, so the total is read while `steps` still holds the
    // actions. Summing after the move would give 0.
    explicit Sequence(std::vector<TimedPtr> steps) : TimedAction(totalOf(steps)), steps_(std::move(steps)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        cur_ = 0;
        curStart_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }

    // Steps start when reached (reading the target as the earlier ones left
    // it); a step whose end has passed is finished exactly and the time left
    // over goes to the next, so instant steps run in the frame they are reached.
    void update(double t) override {
        if (steps_.empty()) return;
        double time = t * duration_;
        for (;;) {
            TimedAction& s = *steps_[cur_];
            double d = s.exactDuration();
            bool last = cur_ + 1 == steps_.size();
            // With steps of 0.5, 0 and 1 s, time 0.6 finishes the first, then the second (its end
            // is also 0.5), and the third gets (0.6 - 0.5) / 1 = 0.1. The last step is kept out of
            // this branch, so ++cur_ stays in range.
            if (!last && time + kTimeEpsilon >= curStart_ + d) {
                s.update(1);
                curStart_ += d;
                steps_[++cur_]->start(target_);
                continue;
            }
            // A step without duration goes straight to 1, which also avoids dividing by zero. At t
            // == 1 the last step gets exactly 1, since the quotient could miss it by a rounding
            // error. Overshoot above 1 reaches the last step, and a pull below 0 reaches the
            // first.
            double local = (d <= 0 || (last && t == 1)) ? 1 : (time - curStart_) / d;
            if (cur_ > 0) local = std::max(local, 0.0);  // easing cannot take a started step back
            if (!last) local = std::min(local, 1.0);
            s.update(local);
            return;
        }
    }

private:
    std::vector<TimedPtr> steps_;
    size_t cur_ = 0;
    double curStart_ = 0;
};

class Spawn : public TimedAction {
public:
    explicit Spawn(std::vector<TimedPtr> parts) : TimedAction(longestOf(parts)), parts_(std::move(parts)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        for (auto& p : parts_) p->start(target);
    }

    void update(double t) override {
        double time = t * duration_;
        for (auto& p : parts_) {
            // A shorter part gets its own fraction: 1 s beside 4 s is at 0.5 when t is 0.125. Once
            // past its end it is updated with 1 on each later call, so a part has to bear repeated
            // updates at its end.
            double d = p->exactDuration();
            if (d >= duration_) p->update(t);  // the longest part takes any overshoot
            else p->update(d <= 0 ? 1 : std::min(time / d, 1.0));
        }
    }

private:
    std::vector<TimedPtr> parts_;
};

class Repeat : public TimedAction {
public:
    // The duration is read from `body` before the member initialiser moves it, because the base
    // comes first.
    Repeat(TimedPtr body, uint32_t times)
        : TimedAction(body->exactDuration() * times), body_(std::move(body)), times_(times) {}

    void start(Node* target) override {
        TimedAction::start(target);
        run_ = 0;
        if (times_ > 0) body_->start(target);
    }

    void update(double t) override {
        if (times_ == 0) return;
        // With a 0.5 s body, three runs and time 1.2, the loop below closes the runs ending at 0.5
        // and 1.0, and the third run gets (1.2 - 1.0) / 0.5 = 0.4. The final run is left to the
        // code after the loop.
        double d = body_->exactDuration();
        double time = t * duration_;
        // Each new run restarts the body, which reads the target's state afresh.
        while (run_ + 1 < times_ && time + kTimeEpsilon >= (run_ + 1) * d) {
            // The run is put on its exact end before start() reads the target again, so relative
            // bodies add up without drift: three runs of a move by 10 give 30.
            body_->update(1);
            ++run_;
            body_->start(target_);
        }
        bool last = run_ + 1 == times_;
        double local = (d <= 0 || (last && t == 1)) ? 1 : (time - run_ * d) / d;
        if (run_ > 0) local = std::max(local, 0.0);
        if (!last) local = std::min(local, 1.0);
        body_->update(local);
    }

private:
    TimedPtr body_;
    uint32_t times_;
    uint32_t run_ = 0;
};

// ---- stepped forms, for parts without a fixed duration ----------------------

class SteppedSequence : public Action {
public:
    explicit SteppedSequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    void start(Node* target) override {
        Action::start(target);
        cur_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }
    // Returns the time no step used, or 0 while a step is still running. If a step hands back 0.06
    // of 0.1 s, the next one is started and stepped by 0.06 in the same call.
    float step(float dt) override {
        float left = dt;
        while (cur_ < steps_.size()) {
            left = steps_[cur_]->step(left);
            if (!steps_[cur_]->isDone()) return 0;
            if (++cur_ < steps_.size()) steps_[cur_]->start(target_);
        }
        return left;
    }
    bool isDone() const override { return cur_ >= steps_.size(); }
    float duration() const override {
        float sum = 0;
        for (auto& s : steps_) {
            // A negative duration means endless, and one endless step makes the whole sequence
            // endless.
            if (s->duration() < 0) return -1;
            sum += s->duration();
        }
        return sum;
    }

private:
    std::vector<ActionPtr> steps_;
    size_t cur_ = 0;
};

class SteppedSpawn : public Action {
public:
    explicit SteppedSpawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}

    void start(Node* target) override {
        Action::start(target);
        for (auto& p : parts_) p->start(target);
    }
    // Parts that end in this call may leave different amounts over; the smallest belongs to the
    // one that ended last, so 0.03 and 0.01 give 0.01. While a part still runs nothing is left
    // over. If all were done before, dt comes back whole.
    float step(float dt) override {
        bool all = true;
        float left = dt;
        for (auto& p : parts_) {
            if (p->isDone()) continue;
            float l = p->step(dt);
            if (p->isDone()) left = std::min(left, l);
            else all = false;
        }
        return all ? left : 0;
    }
    bool isDone() const override {
        // True for an empty list, so a spawn without parts is done at once.
        return std::all_of(parts_.begin(), parts_.end(), [](const ActionPtr& p) { return p->isDone(); });
    }
    float duration() const override {
        float m = 0;
        for (auto& p : parts_) {
            if (p->duration() < 0) return -1;
            m = std::max(m, p->duration());
        }
        return m;
    }

private:
    std::vector<ActionPtr> parts_;
};

// Runs its body `times` times, or forever when times is 0.
class Loop : public Action {
public:
    Loop(ActionPtr body, uint32_t times) : body_(std::move(body)), times_(times) {}

    void start(Node* target) override {
        Action::start(target);
        runs_ = 0;
        done_ = false;
        body_->start(target);
    }
    // A 0.2 s body given 0.5 s runs twice and stands 0.1 s into its third run when the call
    // returns. A finished loop hands back all its time.
    float step(float dt) override {
        if (done_) return dt;
        float given = dt;
        float left = body_->step(given);
        while (body_->isDone()) {
            ++runs_;
            if (times_ > 0 && runs_ >= times_) {
                done_ = true;
                return left;
            }
            // Restarting comes before the check on time used, so the next frame steps a fresh body
            // and not a finished one.
            body_->start(target_);
            // A body that used no time would spin here for ever: the next run
            // waits for the next frame.
            if (left >= given) return 0;
            given = left;
            left = body_->step(given);
        }
        return 0;
    }
    bool isDone() const override { return done_; }
    float duration() const override {
        if (times_ == 0 || body_->duration() < 0) return -1;
        return body_->duration() * static_cast<float>(times_);
    }

private:
    ActionPtr body_;
    uint32_t times_;
    uint32_t runs_ = 0;
    bool done_ = false;
};

// The action classes above dereference their parts unchecked, so null entries have to go before
// one is built.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
    std::erase_if(v, [](const ActionPtr& a) { return !a; });
    return v;
}

bool allTimed(const std::vector<ActionPtr>& v) { return std::all_of(v.begin(), v.end(), isTimed); }

// Call this only when allTimed() holds, otherwise takeTimed() puts a null in the result. The
// pointers in `v` are empty afterwards.
std::vector<TimedPtr> takeAllTimed(std::vector<ActionPtr>& v) {
    std::vector<TimedPtr> out;
    for (auto& a : v) out.push_back(takeTimed(a));
    return out;
}

}  // namespace

// The kind is chosen before any ownership moves, so a mixed list reaches the stepped form whole.
// An empty list counts as timed and gives a Sequence of duration 0.
ActionPtr sequence(std::vector<ActionPtr> steps) {
    steps = withoutNulls(std::move(steps));
    if (!allTimed(steps)) return std::make_unique<SteppedSequence>(std::move(steps));
    return std::make_unique<Sequence>(takeAllTimed(steps));
}

ActionPtr spawn(std::vector<ActionPtr> together) {
    together = withoutNulls(std::move(together));
    if (!allTimed(together)) return std::make_unique<SteppedSpawn>(std::move(together));
    return std::make_unique<Spawn>(takeAllTimed(together));
}

ActionPtr repeat(ActionPtr action, uint32_t times) {
    if (!action) return nullptr;
    // Zero has to be caught here, because Loop takes 0 to mean for ever.
    if (times == 0) return delay(0);
    // takeTimed() leaves `action` untouched when it returns null, so it can still be moved into
    // the Loop.
    if (auto timed = takeTimed(action)) return std::make_unique<Repeat>(std::move(timed), times);
    return std::make_unique<Loop>(std::move(action), times);
}

ActionPtr repeatForever(ActionPtr action) {
    if (!action) return nullptr;
    // Even a timed body needs Loop here, since an endless run has no total duration to map
    // progress onto.
    return std::make_unique<Loop>(std::move(action), 0);
}

}  // namespace engine::act
