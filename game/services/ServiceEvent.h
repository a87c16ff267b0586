// ServiceEvent: an event without arguments that the service layer raises on the
// main thread. Handlers are kept by the id Subscribe returns; a handler may
// unsubscribe (itself or another) while the event is being raised.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

class ServiceEvent {
public:
    using Id = int;

    Id Subscribe(std::function<void()> handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Unsubscribe(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Raise() {
        // A copy, so that handlers may change the list while it runs.
        std::vector<Entry> now = handlers_;
        for (const Entry& e : now)
            if (e.handler) e.handler();
    }
    std::size_t Count() const { return handlers_.size(); }

private:
    struct Entry {
        Id id;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace game
