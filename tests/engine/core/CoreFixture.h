#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

// Records its lifecycle calls as "<label>.<Hook>" into a shared journal.
class Recorder : public engine::Behaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    explicit Recorder(std::string l = "?") : label(std::move(l)) {}
    std::string label;
    bool throwInUpdate = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("update failed");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Every case starts from an empty scene and a fresh clock.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        Recorder::Journal().clear();
    }
    void TearDown() override { engine::Player::Reset(); }
};

} // namespace coretest
