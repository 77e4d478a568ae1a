/*
 * Turns JSON assets into clips, animator controllers and override controllers, and makes the
 * animation components known to the component registry. Each loader parses the source and fills a
 * new asset; the controller loaders also fetch the assets they refer to through the dependency
 * callback, with Dep checking the type. Required keys are read with at, which throws when they are
 * absent, while optional ones fall back to a default. Failures leave by exception, so a
 * half-filled asset is not returned.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace engine::detail {
namespace {

Json Parse(const PackagedAssets::Source& src) {
    try {
        return Json::parse(src.bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error("\"" + src.path + "\" is not valid JSON: " + e.what());
    }
}

std::string Address(const Json& v) {
    // Both spellings are accepted: "walk" and {"$asset": "walk"} give the address walk.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.contains("$asset")) return v["$asset"].get<std::string>();
    throw std::runtime_error("expected an asset address, found " + v.dump());
}

template <typename T>
std::shared_ptr<T> Dep(const PackagedAssets::LoadDependency& dep, const Json& v) {
    const std::string a = Address(v);
    // A null result from dep and an asset of another type end in the same error, since the cast
    // gives null for both.
    auto t = std::dynamic_pointer_cast<T>(dep(a));
    if (!t) throw std::runtime_error("\"" + a + "\" is not of the expected asset type");
    return t;
}

template <typename E>
E Enum(const Json& v, std::initializer_list<std::pair<const char*, E>> names, const char* what) {
    const std::string s = v.get<std::string>();
    // Names match exactly, case included, so "loop" is an error and not WrapMode::Loop.
    for (auto& [n, e] : names)
        if (s == n) return e;
    throw std::runtime_error(std::string("unknown ") + what + " \"" + s + "\"");
}

} // namespace

std::shared_ptr<Asset> LoadAnimationClip(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency&) {
    Json j = Parse(src);
    auto c = std::make_shared<AnimationClip>();
    if (j.contains("name")) c->set_name(j["name"].get<std::string>());
    c->length = j.value("length", 0.0f);
    c->frameRate = j.value("frameRate", 60.0f);
    if (j.contains("wrapMode"))
        c->wrapMode = Enum<WrapMode>(j["wrapMode"], {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
                                                     {"ClampForever", WrapMode::ClampForever}}, "wrap mode");
    std::vector<AnimationEvent> events;
    for (auto& e : j.value("events", Json::array())) {
        AnimationEvent ev;
        ev.functionName = e.at("functionName").get<std::string>();
        ev.intParameter = e.value("intParameter", 0);
        ev.floatParameter = e.value("floatParameter", 0.0f);
        ev.stringParameter = e.value("stringParameter", std::string());
        ev.time = e.value("time", 0.0f);
        events.push_back(std::move(ev));
    }
    // set_events sorts by time, so the file may list events in any order; equal times keep file
    // order.
    c->set_events(std::move(events));
    return c;
}

std::shared_ptr<Asset> LoadAnimatorController(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    Json j = Parse(src);
    auto c = std::make_shared<AnimatorController>();
    if (j.contains("name")) c->set_name(j["name"].get<std::string>());
    for (auto& p : j.value("parameters", Json::array())) {
        AnimatorControllerParameter q;
        q.name = p.at("name").get<std::string>();
        q.type = Enum<AnimatorControllerParameterType>(
            p.at("type"), {{"Float", AnimatorControllerParameterType::Float}, {"Int", AnimatorControllerParameterType::Int},
                           {"Bool", AnimatorControllerParameterType::Bool}, {"Trigger", AnimatorControllerParameterType::Trigger}},
            "parameter type");
        if (p.contains("default")) {
            const Json& d = p["default"];
            // JSON 1 is an integer and 1.5 is not: a whole number fills both slots, so a Float
            // parameter written with default 1 starts at 1.0, while 1.5 sets the float slot alone.
            if (d.is_boolean()) q.defaultBool = d.get<bool>();
            else if (d.is_number_integer()) q.defaultInt = d.get<int>(), q.defaultFloat = d.get<float>();
            else if (d.is_number()) q.defaultFloat = d.get<float>();
        }
        c->parameters.push_back(std::move(q));
    }
    for (auto& s : j.value("states", Json::array())) {
        AnimatorControllerState st;
        st.name = s.at("name").get<std::string>();
        if (s.contains("clip")) st.clip = Dep<AnimationClip>(dep, s["clip"]);
        st.speed = s.value("speed", 1.0f);
        c->states.push_back(std::move(st));
    }
    c->defaultState = j.value("defaultState", std::string());
    for (auto& t : j.value("transitions", Json::array())) {
        AnimatorStateTransition tr;
        // An empty from marks a transition open from any state; Animator::Advance tries these
        // first.
        tr.from = t.value("from", std::string());
        tr.to = t.at("to").get<std::string>();
        // The check searches c->states, so the loop that fills the states must stay above this
        // one; the order of the keys in the file does not matter.
        if (!c->FindState(tr.to)) throw std::runtime_error("a transition goes to the unknown state \"" + tr.to + "\"");
        tr.hasExitTime = t.value("hasExitTime", false);
        // The exit time is a fraction of the clip's length: 0.5 on a clip of length 2 means time
        // 1.
        tr.exitTime = t.value("exitTime", 1.0f);
        for (auto& k : t.value("conditions", Json::array())) {
            AnimatorCondition cond;
            cond.parameter = k.at("parameter").get<std::string>();
            cond.mode = Enum<AnimatorConditionMode>(
                k.at("mode"), {{"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot},
                               {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
                               {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}},
                "condition mode");
            cond.threshold = k.value("threshold", 0.0f);
            tr.conditions.push_back(std::move(cond));
        }
        c->transitions.push_back(std::move(tr));
    }
    return c;
}

std::shared_ptr<Asset> LoadAnimatorOverrideController(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    Json j = Parse(src);
    // The controller may itself be an override controller, as Dep asks only for the base type. It
    // has to be in place before the overrides, because Set looks originals up by name among its
    // clips.
    auto o = std::make_shared<AnimatorOverrideController>(Dep<RuntimeAnimatorController>(dep, j.at("controller")));
    if (j.contains("name")) o->set_name(j["name"].get<std::string>());
    for (auto& e : j.value("overrides", Json::array())) {
        const std::string original = e.at("original").get<std::string>();
        // When the wrapped controller is itself an override, original is the name of the clip that
        // one puts in place, not of the clip it replaced.
        if (!o->Set(original, Dep<AnimationClip>(dep, e.at("override"))))
            throw std::runtime_error("the controller has no clip \"" + original + "\" to override");
    }
    return o;
}

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("clips", std::function<void(Animation&, const Json&, const BuildContext&)>(
                            [](Animation& a, const Json& v, const BuildContext& ctx) {
                                // Each state takes its clip's own name, so of two clips with one
                                // name the later replaces the earlier.
                                for (auto& c : ReadField<std::vector<std::shared_ptr<AnimationClip>>>(v, ctx))
                                    if (c) a.AddClip(c, c->name());
                            }));
    ComponentRegistry::Register<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Field("controller", std::function<void(Animator&, const Json&, const BuildContext&)>(
                                 [](Animator& a, const Json& v, const BuildContext& ctx) {
                                     // Goes through the setter, which also builds the parameters
                                     // and enters the starting state; storing the pointer alone
                                     // would leave the animator idle.
                                     a.set_runtimeAnimatorController(
                                         ReadField<std::shared_ptr<RuntimeAnimatorController>>(v, ctx));
                                 }));
}

} // namespace engine::detail
