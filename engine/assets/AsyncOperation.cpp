#include "engine/assets/AsyncOperation.h"

#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::completed(std::function<void(const AsyncOperation&)> cb) const {
    if (!cb) return;
    if (s_->isDone) {
        cb(*this);
        return;
    }
    s_->completed.push_back(std::move(cb));
}

void AsyncOperation::Finish() const {
    if (s_->isDone) return;
    s_->progress = 1.0f;
    s_->isDone = true;
    auto cbs = std::move(s_->completed);
    s_->completed.clear();
    for (auto& cb : cbs) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::Exception("AsyncOperation completed callback", e);
        }
    }
    s_->tcs.TrySetResult();
}

} // namespace engine
