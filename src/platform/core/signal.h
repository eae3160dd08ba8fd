// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorlin {

// Ends a listener's connection when it goes, or earlier by reset(). It may outlive the signal.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::move(other.end_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (end_)
            std::exchange(end_, {})();
    }
    bool connected() const { return static_cast<bool>(end_); }

private:
    template <typename...> friend class Signal;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    std::function<void()> end_;
};

// Tells its listeners of a change, in the order they connected, on the caller's thread. A
// listener may end its own or another's subscription while it is told; one that connects
// then is told from the next change on.
template <typename... Args> class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(std::function<void(Args...)> listener) const {
        const uint64_t id = state_->next++;
        state_->listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->listeners, [id](const Entry& e) { return e.id == id; });
        });
    }

    void notify(Args... args) const {
        // A copy, so the list may change while it is walked; an entry ended meanwhile is skipped.
        // The state is held too, so a listener may even end the signal's owner.
        const std::shared_ptr<State> state = state_;
        const std::vector<Entry> now = state->listeners;
        for (const Entry& e : now)
            if (isConnected(*state, e.id))
                (*e.listener)(args...);
    }

    size_t listenerCount() const { return state_->listeners.size(); }

private:
    using Listener = std::function<void(Args...)>;
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> listeners;
        uint64_t next = 0;
    };
    static bool isConnected(const State& state, uint64_t id) {
        for (const Entry& e : state.listeners)
            if (e.id == id)
                return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace quorlin
