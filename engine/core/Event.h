#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A multicast event, the counterpart of a C# event: Add returns a token, Remove takes it back.
// Invoke calls the handlers present when it starts, in the order they were added; a handler
// removed during the call is skipped.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler h) {
        Token t = ++next_;
        handlers_.push_back({t, std::move(h)});
        return t;
    }
    bool Remove(Token t) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [t](const Entry& e) { return e.token == t; });
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            if (!Contains(e.token)) continue;
            if (e.handler) e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry { Token token; Handler handler; };
    bool Contains(Token t) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [t](const Entry& e) { return e.token == t; });
    }
    std::vector<Entry> handlers_;
    Token next_ = 0;
};

} // namespace engine
