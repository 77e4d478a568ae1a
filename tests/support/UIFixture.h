/*
 * Lets tests run the real UIManager on objects built in code. UITest::SetUp clears the state left
 * by earlier cases, FakeLoader::Install swaps the UIAssets functions for ones that answer from
 * maps of builder functions, and BindTestRegistration ties screen and item types to the addresses
 * in those maps. A template is only a name and a key; instantiating it looks the key up and runs
 * the builder. The screens' hooks append to one shared journal, from which a test can read their
 * order. The installed functions point back at the fixture's loader, so TearDown puts the defaults
 * back before it is destroyed.
 */
#pragma once
// A headless UI fixture: an in-memory template loader for the UI manager, stand-in screens that
// journal their hooks, and a test registration of a few screens on different canvases and two
// item views (one whose template is missing).
#include "engine/core/Player.h"
#include "framework/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace uitest {

// A static inside an inline function gives a single list for the whole program, even when several
// source files include this header. It outlives each test, so SetUp has to clear it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// A node component the stand-in views bind.
class TestLabel : public engine::Behaviour {};

// A stand-in generated view: one exported node.
class TestView : public game::UIPanelObject {
public:
    engine::Ref<TestLabel> m_TxtInfo;
    // Counts Bind calls, so a test can tell whether a view was bound once or again.
    int binds = 0;
    void Bind() override {
        ++binds;
        // The path must match the nodes the FakeLoader constructor builds: a child "Content"
        // holding "TxtInfo" with a TestLabel.
        m_TxtInfo = game::ViewBinding::Bind<TestLabel>(*this, "Content/TxtInfo");
    }
};

// A stand-in screen that journals "<type>.<Hook>".
class TestPanel : public game::UIPanel {
public:
    int staticTextLoads = 0;
    // Each override runs the base hook first and notes it afterwards. If a base hook calls another
    // hook, the inner one therefore appears earlier in the journal.
    void AfterAttached() override { UIPanel::AfterAttached(); Note("AfterAttached"); }
    void Init() override { UIPanel::Init(); Note("Init"); }
    void LateInit() override { UIPanel::LateInit(); Note("LateInit"); }
    void BeforeShow() override { UIPanel::BeforeShow(); Note("BeforeShow"); }
    void DoShowLogic() override { UIPanel::DoShowLogic(); Note("DoShowLogic"); }
    void AfterShow() override { UIPanel::AfterShow(); Note("AfterShow"); }
    void BeforeHide() override { UIPanel::BeforeHide(); Note("BeforeHide"); }
    void DoHideLogic() override { UIPanel::DoHideLogic(); Note("DoHideLogic"); }
    void AfterHide() override { UIPanel::AfterHide(); Note("AfterHide"); }
    void LoadStaticTxt() override { UIPanel::LoadStaticTxt(); ++staticTextLoads; Note("LoadStaticTxt"); }
    // These two accessors let tests see the data stored in the base class for opening and closing.
    const std::any& dataOpen() const { return _dataOpen; }
    const std::any& dataClose() const { return _dataClose; }

private:
    // The prefix comes from the panel's own type because this one class stands in for all
    // registered screens.
    void Note(const char* hook) { Journal().push_back(game::ToString(PanelType()) + "." + hook); }
};

class TestItem : public game::UIComponent {
public:
    static constexpr const char* ClassName = "TestItem";
    engine::Ref<TestLabel> m_Icon;
    int binds = 0;
    void Bind() override {
        ++binds;
        m_Icon = game::ViewBinding::Bind<TestLabel>(*this, "Icon");
    }
};

// Registered under an address that has no builder, so loading it gives an empty template and
// instantiating it gives a null object.
class MissingItem : public game::UIComponent {
public:
    static constexpr const char* ClassName = "MissingItem";
};

// Used both to store the builders and to register the screens, which keeps the two in step: "Main"
// becomes "Tests/UI/Panel/Main.prefab".
inline std::string PanelAddress(const std::string& name) { return "Tests/UI/Panel/" + name + ".prefab"; }
inline const char* TEST_ITEM_ADDRESS = "Tests/UI/Component/TestItem.prefab";

// Fills the loader with the basic templates, one template per test screen and the test item.
class FakeLoader {
public:
    using Builder = std::function<engine::Ref<engine::GameObject>()>;

    // Only stores builders and creates no objects. The loader is a fixture member, built before
    // SetUp resets the player, so objects made here would precede that reset.
    FakeLoader() {
        Basic("UICamera", [] {
            auto o = engine::GameObject::Create("UICamera");
            o->AddComponent<game::Camera>();
            return o;
        });
        Basic("EventSystem", [] {
            auto o = engine::GameObject::Create("EventSystem");
            o->AddComponent<game::EventSystem>();
            return o;
        });
        Basic("UILoadingTips", [] {
            auto o = engine::GameObject::Create("UILoadingTips");
            o->AddComponent<game::CanvasGroup>();
            auto panel = engine::GameObject::Create("Panel");
            panel->transform()->SetParent(o->transform());
            auto img = engine::GameObject::Create("Img_Loading");
            img->transform()->SetParent(panel->transform());
            return o;
        });
        for (const char* name : {"Canvas_Cache", "Canvas_Low", "Canvas_Mid", "Canvas_Height", "Canvas_Top", "Canvas_Notice"}) {
            std::string n = name;
            Basic(n, [n] {
                auto o = engine::GameObject::Create(n);
                o->AddComponent<game::Canvas>();
                o->AddComponent<game::CanvasScaler>();
                return o;
            });
        }
        for (const char* name : {"Main", "Game", "GetCoin", "Revival", "NoAd", "Loading", "Message"}) {
            std::string n = name;
            // Each screen gets the same tree, for example "MainPanel" with Content and TxtInfo
            // below it, which is the path TestView binds.
            addressed_[PanelAddress(n)] = [n] {
                auto o = engine::GameObject::Create(n + "Panel");
                o->AddComponent<game::CanvasGroup>();
                auto content = engine::GameObject::Create("Content");
                content->transform()->SetParent(o->transform());
                auto txt = engine::GameObject::Create("TxtInfo");
                txt->AddComponent<TestLabel>();
                txt->transform()->SetParent(content->transform());
                return o;
            };
        }
        addressed_[TEST_ITEM_ADDRESS] = [] {
            auto o = engine::GameObject::Create("TestItem");
            auto icon = engine::GameObject::Create("Icon");
            icon->AddComponent<TestLabel>();
            icon->transform()->SetParent(o->transform());
            return o;
        };
    }

    void Basic(const std::string& name, Builder b) { basic_[name] = std::move(b); }
    // Takes a bare name for a basic template or a full address for a screen or item. Call it
    // before templates are made: instantiating one whose key has since been erased throws from the
    // map lookup.
    void Forget(const std::string& name) { basic_.erase(name); addressed_.erase(name); }
    // The flags are read when a load is requested, so they can be set after Install().
    bool failBasic = false;
    // The basic templates come from the packaged content instead (the screens and items stay here).
    bool packagedBasic = false;
    // Counts objects built from this loader's own builders; packaged ones aren't included.
    int instantiated = 0;

    void Install() {
        game::UIAssets::Loader packaged = game::UIAssets::Default();
        // Starts from a copy of the default loader, so functions not replaced below keep their
        // packaged behaviour. The lambdas capture this, so the loader must outlive their use.
        game::UIAssets::Loader l = packaged;
        l.LoadTemplatesWithLabels = [this, packaged](std::vector<std::string> labels)
            -> engine::Task<std::optional<std::vector<game::UIAssets::Template>>> {
            using R = std::optional<std::vector<game::UIAssets::Template>>;
            // Tested first, so it wins when failBasic is set as well.
            if (packagedBasic) return packaged.LoadTemplatesWithLabels(std::move(labels));
            // An empty optional reports a failed load, which differs from a successful load with
            // no templates.
            if (failBasic || labels != game::UIConfig::BASIC_UI_LABEL()) return engine::Task<R>::FromResult(std::nullopt);
            std::vector<game::UIAssets::Template> out;
            for (auto& [name, b] : basic_) out.push_back(MakeTemplate(name));
            return engine::Task<R>::FromResult(R(std::move(out)));
        };
        l.LoadTemplate = [this](std::string address) {
            if (!addressed_.count(address)) return engine::Task<game::UIAssets::Template>::FromResult({});
            return engine::Task<game::UIAssets::Template>::FromResult(MakeTemplate(address));
        };
        l.Instantiate = [this, packaged](const game::UIAssets::Template& source, const engine::Ref<engine::Transform>& parent) {
            // Only templates made here carry a string key as their asset. This check must come
            // before the cast below, which is unchecked and would misread a packaged asset.
            if (!made_.count(source)) return packaged.Instantiate(source, parent);
            const std::string& key = *std::static_pointer_cast<std::string>(source->asset);
            auto it = basic_.find(key);
            Builder& b = it != basic_.end() ? it->second : addressed_.at(key);
            return Place(b(), parent);
        };
        l.InstantiateAsync = [this](std::string address, engine::Ref<engine::Transform> parent) {
            using R = engine::Ref<engine::GameObject>;
            // Builds straight from the address without making a template; an unknown address
            // yields a null object in a completed task.
            auto it = addressed_.find(address);
            if (it == addressed_.end()) return engine::Task<R>::FromResult(R());
            return engine::Task<R>::FromResult(Place(it->second(), parent));
        };
        l.Release = [](const engine::Ref<engine::GameObject>& instance) {
            if (instance) engine::Object::Destroy(instance);
        };
        game::UIAssets::Current() = l;
    }

    game::UIAssets::Template MakeTemplate(const std::string& key) {
        std::string name = key;
        // Keeps what follows the last slash: "Tests/UI/Panel/Main.prefab" gives the name
        // "Main.prefab", while "UICamera" stays as it is. The asset holds the full key, which
        // Instantiate needs to find the builder.
        if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
        auto made = std::make_shared<const game::UITemplate>(game::UITemplate{name, std::make_shared<std::string>(key)});
        // The set compares pointers, so two calls with one key give two entries. Holding them
        // keeps each template alive, so its address can't be reused by a foreign one.
        made_.insert(made);
        return made;
    }

private:
    engine::Ref<engine::GameObject> Place(engine::Ref<engine::GameObject> o, const engine::Ref<engine::Transform>& parent) {
        ++instantiated;
        if (parent) o->transform()->SetParent(parent, false);
        return o;
    }
    // Keyed by bare name, while addressed_ is keyed by full address. Being a sorted map, it hands
    // out the basic templates in name order.
    std::map<std::string, Builder> basic_;
    std::map<std::string, Builder> addressed_;
    std::set<game::UIAssets::Template> made_; // the templates this loader made (looked up only)
};

// Screens: Main and Game on Low, GetCoin and Revival on Mid, NoAd on Top, Loading and Message
// on Notice; items: TestItem (8 preloaded) and MissingItem (no template).
inline void BindTestRegistration() {
    using P = game::PanelType;
    using C = game::CanvasType;
    game::UIBinder::SetBinding([] {
        auto panel = [](P type, const char* name, C canvas) {
            game::UIBinder::BindPanel<TestPanel, TestView>(type, PanelAddress(name), canvas, true, true);
        };
        panel(P::Main, "Main", C::Low);
        panel(P::Game, "Game", C::Low);
        panel(P::GetCoin, "GetCoin", C::Mid);
        panel(P::Revival, "Revival", C::Mid);
        panel(P::NoAd, "NoAd", C::Top);
        panel(P::Loading, "Loading", C::Notice);
        panel(P::Message, "Message", C::Notice);
        // NetError has no builder of its own and shares Message's address, so two panel types are
        // built from one template. It is also the only screen registered with false as the first
        // flag.
        game::UIBinder::BindPanel<TestPanel, TestView>(P::NetError, PanelAddress("Message"), C::Notice, false, true);
        game::UIBinder::BindComponent<TestItem>(TEST_ITEM_ADDRESS, true, 8);
        game::UIBinder::BindComponent<MissingItem>("Tests/UI/Component/Missing.prefab", true, 3);
    });
}

// Each case starts from an empty scene, fresh UI tables and the fake loader.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        game::UIManager::ResetForTests();
        game::UIAssets::Current() = game::UIAssets::Default();
        Journal().clear();
        // Must follow the assignment of the default loader above, which would otherwise overwrite
        // the fake functions.
        loader.Install();
        BindTestRegistration();
    }
    void TearDown() override {
        engine::Player::Reset();
        game::UIManager::ResetForTests();
        game::UIAssets::Current() = game::UIAssets::Default();
    }
    // Starts the UI and runs frames until it is built.
    engine::Ref<game::UIManager> StartUI() {
        auto ui = game::UIManager::Instance();
        engine::Task<> t = ui->Initialize(nullptr);
        // Runs at most five frames, 0.1 seconds of engine time. The fake loader returns completed
        // tasks, so no frames are spent waiting for its content.
        for (int i = 0; i < 5 && !t.IsCompleted(); ++i) engine::Player::Step(0.02f);
        // Rethrows an error from the build, so the test fails here and not later on a half-built
        // UI.
        t.Result();
        return ui;
    }
    std::shared_ptr<TestPanel> Panel(game::PanelType type) {
        // Gives null when the manager has no such panel or it isn't a TestPanel, so check the
        // result before using it.
        return std::dynamic_pointer_cast<TestPanel>(game::UIManager::Instance()->GetPanel(type));
    }
    // Each test gets a new loader, so flags, counts and forgotten templates don't carry over.
    FakeLoader loader;
};

} // namespace uitest
