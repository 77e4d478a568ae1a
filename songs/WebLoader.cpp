/*
 * Sends one GET per load, suspends until it completes, then hands the download handler to a
 * success callback or the result code to a fail callback. The three plain entry points and
 * CreateAsyncLoader go through the same Load coroutine and differ in the handler they install and
 * the callbacks they pass. CreateAsyncLoader routes its callbacks through events shared with the
 * returned handle, so listeners can still be added or removed while the load is pending.
 */
#include "songs/WebLoader.h"

#include <exception>

namespace game {

engine::Task<std::shared_ptr<engine::WebRequest>> WebRequestExtension::GetAwaiter(
    const std::shared_ptr<engine::WebRequest>& request) {
    engine::TaskCompletionSource<std::shared_ptr<engine::WebRequest>> source;
    if (request->isDone()) {
        // Already done: no completion report is awaited (and none is left holding the request).
        source.TrySetResult(request);
        return source.Task();
    }
    // The callback is registered on the request itself, so a strong pointer captured in it could
    // keep the request alive in a cycle. If the request is already gone, lock() gives null and the
    // callback does nothing.
    std::weak_ptr<engine::WebRequest> weak = request;
    request->OnCompleted([source, weak]() mutable {
        if (auto r = weak.lock()) source.TrySetResult(r);
    });
    return source.Task();
}

namespace {

// One load: send, await, report, dispose. `before` sees the request before the code is tested.
template <typename THandler>
engine::Task<> Load(std::string url, std::shared_ptr<THandler> handler, std::function<void(THandler&)> success,
                    WebLoader::FailCallback fail,
                    std::function<void(const std::shared_ptr<engine::WebRequest>&)> before = nullptr) {
    // The parameters are taken by value, so the coroutine frame owns them across the suspension,
    // whatever the caller does with its own objects.
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    if (handler) request->SetDownloadHandler(handler);
    request->SendWebRequest();
    // The awaited task is a named local: temporaries inside a co_await expression are not safe
    // with this compiler.
    auto completion = WebRequestExtension::GetAwaiter(request);
    co_await completion;

    // The error is held back so that Dispose runs on both paths before the error ends the task.
    std::exception_ptr error;
    try {
        if (before) before(request);
        int code = static_cast<int>(request->result());
        // InProgress (0) or a code above 4 runs neither callback, and the task still completes
        // normally.
        if (code == WebResultCode::Success) {
            if (success) success(static_cast<THandler&>(*request->downloadHandler()));
        } else if (code >= WebResultCode::ConnectionError && code <= WebResultCode::DataProcessingError) {
            if (fail) fail(code);
        }
    } catch (...) {
        error = std::current_exception();
    }
    request->Dispose();
    if (error) std::rethrow_exception(error);
}

} // namespace

engine::Task<> WebLoader::LoadAsync(std::string url, std::function<void(engine::DownloadHandler&)> success,
                                    FailCallback fail) {
    return Load<engine::DownloadHandler>(std::move(url), nullptr, std::move(success), std::move(fail));
}

engine::Task<> WebLoader::LoadAsyncTexture(std::string url,
                                           std::function<void(engine::DownloadHandlerTexture&)> success,
                                           FailCallback fail) {
    return Load<engine::DownloadHandlerTexture>(std::move(url), std::make_shared<engine::DownloadHandlerTexture>(true),
                                                std::move(success), std::move(fail));
}

engine::Task<> WebLoader::LoadAsyncAudioClip(std::string url, engine::AudioType type,
                                             std::function<void(engine::DownloadHandlerAudioClip&)> success,
                                             FailCallback fail) {
    // The handler needs url before it is moved into Load, hence a statement of its own: the
    // evaluation order of arguments within one call is unspecified.
    auto handler = std::make_shared<engine::DownloadHandlerAudioClip>(url, type);
    return Load<engine::DownloadHandlerAudioClip>(std::move(url), std::move(handler), std::move(success),
                                                  std::move(fail));
}

LoaderAsyncHandler<engine::DownloadHandler> WebLoader::CreateAsyncLoader(
    std::string url, std::function<void(engine::DownloadHandler&)> success, FailCallback fail) {
    LoaderAsyncHandler<engine::DownloadHandler> handle;
    if (success) handle.OnSuccess->Add(std::move(success));
    if (fail) handle.OnFail->Add(std::move(fail));
    // The lambdas hold the shared events and state, not the handle, which is a local returned to
    // the caller. Release on the handle swaps in new events, while a running load keeps invoking
    // the old ones.
    auto onSuccess = handle.OnSuccess;
    auto onFail = handle.OnFail;
    auto state = handle.State;
    handle.Task = Load<engine::DownloadHandler>(
        std::move(url), nullptr, [onSuccess](engine::DownloadHandler& h) { onSuccess->Invoke(h); },
        [onFail](int code) { onFail->Invoke(code); },
        [state](const std::shared_ptr<engine::WebRequest>& request) {
            // Filled before either callback runs, so a listener can already read the outcome
            // through the handle. The code is stored for failures too.
            state->RequestResultState = static_cast<int>(request->result());
            state->Result = request->downloadHandler();
        });
    return handle;
}

} // namespace game
