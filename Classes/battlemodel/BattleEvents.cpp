#include "Classes/battlemodel/BattleEvents.h"

#include <algorithm>

BattleSubscription& BattleSubscription::operator=(BattleSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        cancel_ = std::move(other.cancel_);
        other.cancel_ = nullptr;
    }
    return *this;
}

void BattleSubscription::reset() {
    if (cancel_) {
        cancel_();
    }
    cancel_ = nullptr;
}

BattleEvents::BattleEvents() : state_(std::make_shared<State>()) {}

BattleSubscription BattleEvents::add(std::function<void(const BattleEvent&)> listener) {
    const std::size_t id = state_->nextId++;
    state_->listeners.push_back(
        {id, std::make_shared<std::function<void(const BattleEvent&)>>(std::move(listener))});
    std::weak_ptr<State> weak = state_;
    // The events may be gone before the subscription: then there is nothing left to leave.
    return BattleSubscription([weak, id] {
        if (std::shared_ptr<State> state = weak.lock()) {
            std::erase_if(state->listeners, [id](const Listener& l) { return l.id == id; });
        }
    });
}

void BattleEvents::emit(const BattleEvent& event) {
    // A listener may change the list while it runs: walk a copy, and skip those dropped.
    const std::vector<Listener> listeners = state_->listeners;
    for (const Listener& listener : listeners) {
        const bool stillThere = std::any_of(state_->listeners.begin(), state_->listeners.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        if (stillThere) {
            (*listener.call)(event);
        }
    }
}
