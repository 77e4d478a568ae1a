#pragma once
// HTTP GETs of texts, textures and audio clips, awaited on the main thread, with a success
// callback that receives the download handler and a fail callback that receives the result code.
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "framework/core/SceneLoading.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// The result codes of a request, as the callbacks receive them.
struct WebResultCode {
    static constexpr int InProgress = 0;
    static constexpr int Success = 1;
    static constexpr int ConnectionError = 2;
    static constexpr int ProtocolError = 3;
    static constexpr int DataProcessingError = 4;
};

class WebRequestExtension {
public:
    // Completes with the request once it has completed (at once when it already has). The
    // completion report and the already-done test may both try to finish it; only the first counts.
    static engine::Task<std::shared_ptr<engine::WebRequest>> GetAwaiter(const std::shared_ptr<engine::WebRequest>& request);
};

// A running load started by WebLoader::CreateAsyncLoader, with its own success and fail events.
template <typename THandler>
struct LoaderAsyncHandler {
    engine::Task<> Task;
    std::shared_ptr<engine::Event<THandler&>> OnSuccess = std::make_shared<engine::Event<THandler&>>();
    std::shared_ptr<engine::Event<int>> OnFail = std::make_shared<engine::Event<int>>();
    // Shared with the load, which fills them when the request completes.
    struct Outcome {
        std::shared_ptr<THandler> Result;
        int RequestResultState = WebResultCode::InProgress;
    };
    std::shared_ptr<Outcome> State = std::make_shared<Outcome>();

    const std::shared_ptr<THandler>& Result() const { return State->Result; }
    int RequestResultState() const { return State->RequestResultState; }

    std::uint64_t AddSuccessListener(std::function<void(THandler&)> f) { return OnSuccess->Add(std::move(f)); }
    void RemoveSuccessListener(std::uint64_t t) { OnSuccess->Remove(t); }
    std::uint64_t AddFailListener(std::function<void(int)> f) { return OnFail->Add(std::move(f)); }
    void RemoveFailListener(std::uint64_t t) { OnFail->Remove(t); }

    bool IsValid() const { return Task.valid(); }
    bool IsDone() const { return Task.IsCompleted(); }
    game::ResultState ResultState() const {
        if (!IsValid() || !IsDone()) return game::ResultState::None;
        int code = State->RequestResultState;
        if (code == WebResultCode::Success) return game::ResultState::Success;
        if (code >= 2 && code <= 4) return game::ResultState::Fail;
        return game::ResultState::None;
    }
    // Drops the task and disposes of the download handler; every field is cleared.
    void Release() {
        if (State->Result) State->Result->Dispose();
        Task = {};
        OnSuccess = std::make_shared<engine::Event<THandler&>>();
        OnFail = std::make_shared<engine::Event<int>>();
        State = std::make_shared<Outcome>();
    }
};

class WebLoader {
public:
    using FailCallback = std::function<void(int)>;

    // Each operation sends one GET and completes after its callback has run. Code 1 calls success
    // with the download handler, codes 2 to 4 call fail with the code. The request and its handler
    // are disposed as soon as the callback returns, so a callback takes what it needs during the
    // call. An error raised by a callback (or while the request is made, e.g. for an empty URL)
    // ends the task with that error. Only http and https addresses are fetched: any other address
    // fails with code 2.
    static engine::Task<> LoadAsync(std::string url, std::function<void(engine::DownloadHandler&)> success,
                                    FailCallback fail);
    // The texture stays readable by the program.
    static engine::Task<> LoadAsyncTexture(std::string url,
                                           std::function<void(engine::DownloadHandlerTexture&)> success,
                                           FailCallback fail);
    static engine::Task<> LoadAsyncAudioClip(std::string url, engine::AudioType type,
                                             std::function<void(engine::DownloadHandlerAudioClip&)> success,
                                             FailCallback fail);

    static LoaderAsyncHandler<engine::DownloadHandler> CreateAsyncLoader(
        std::string url, std::function<void(engine::DownloadHandler&)> success, FailCallback fail);
};

} // namespace game
