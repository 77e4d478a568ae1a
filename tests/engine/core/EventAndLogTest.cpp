#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace engine;

TEST(Event, CallsHandlersInOrderAndSkipsOnesRemovedDuringTheCall) {
    Event<int> ev;
    std::vector<std::string> calls;
    Event<int>::Token second = 0;
    ev.Add([&](int v) { calls.push_back("a" + std::to_string(v)); ev.Remove(second); });
    second = ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
    EXPECT_FALSE(ev.Remove(second));
}

TEST(MainThread, RunsPostedActionsFromOtherThreadsAndSurvivesAThrowingOne) {
    Log::Capture capture;
    MainThread::Drain();
    int ran = 0;
    std::thread worker([&] {
        MainThread::Post([&] { ++ran; });
        MainThread::Post([] { throw std::runtime_error("bad action"); });
        MainThread::Post([&] { ++ran; });
    });
    worker.join();
    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(capture.Contains("bad action"));
}
