#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/core/BaseAbility.h"
#include "framework/core/Interfaces.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game {

enum class EntityType : std::int32_t { Plate = 0, Chunk = 1, Building = 2 };

class IEntity : public IDispose {
public:
    virtual game::EntityType EntityType() const = 0;
    virtual std::int32_t EId() const = 0;
};

// A registered entity: takes the next id and adds itself to the current collection when
// constructed; Dispose (or destruction) removes it again.
class Entity : public IEntity {
public:
    Entity();
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    std::int32_t EId() const override { return _eId; }
    void Dispose() override;
    static void Reset() { EntityIdNum() = 0; }
    static std::int32_t& EntityIdNum();

protected:
    virtual void BeforeDispose() {}
    virtual void AfterDispose() {}

private:
    std::int32_t _eId;
    bool _registered = false;
};

// The registry of a world's entities, by id.
class EntityCollection : public engine::Behaviour, public IBuildBind<>, public IDispose {
public:
    // A duplicate id throws.
    void AddEntity(IEntity* entity);
    void RemoveEntity(IEntity* entity);
    std::vector<IEntity*> GetEntities(EntityType entityType) const;
    template <typename T>
    std::vector<T*> GetEntities(EntityType entityType) const {
        std::vector<T*> out;
        for (IEntity* e : GetEntities(entityType)) out.push_back(dynamic_cast<T*>(e));
        return out;
    }
    void OnBuildBindSuccess() override {}
    // Disposes every entity, last to first, then clears.
    void Dispose() override;
    const std::map<std::int32_t, IEntity*>& EntitiesDictionary() const { return _entities; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    std::map<std::int32_t, IEntity*> _entities;
};

enum class UseFor : std::int32_t { None = 0, Unit = 1, SkillInstance = 2, SpawnPoint = 3, Buff = 4, TriggerEffectElement = 5 };

// Per-kind id counters, each starting at 0.
class IDCreator : public engine::Behaviour, public IBuildBind<> {
public:
    IDCreator();
    // The current counter of the kind; the counter then counts up by one.
    std::int32_t GetId(UseFor useFor);
    void OnBuildBindSuccess() override {}
    std::map<UseFor, std::int32_t> IdDictionary;
};

// One event-driven system of a world. BaseWorld::BuildSystem constructs it and runs its init
// step: listener first (when EventList is not empty), then OnCreate.
class BaseSystem : public EventHandlerBase {
public:
    virtual ~BaseSystem() = default;
    // The base only yields once.
    virtual engine::Task<void> InitializeAsync();
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnDispose() {}
    // Disposes and drops the listener, then OnDispose.
    void Dispose() override {
        DisposeListener();
        OnDispose();
    }
    void Create() {
        CreateListener();
        OnCreate();
    }
};

// A world of systems on the "ESModule" object: updates them every frame in build order and
// disposes them when destroyed.
class BaseWorld : public engine::Behaviour, public IDispose {
public:
    virtual void Initialize() {}
    // Yields once, then starts every system's InitializeAsync in list order and awaits them
    // all; a fault surfaces after all of them have finished.
    virtual engine::Task<void> InitializeAsync();
    // Disposes every system in list order, then clears the list.
    void Dispose() override;
    const std::vector<std::unique_ptr<BaseSystem>>& Systems() const { return _systems; }

protected:
    template <typename T>
    T* BuildSystem() {
        auto system = std::make_unique<T>();
        T* raw = system.get();
        _systems.push_back(std::move(system));
        static_cast<BaseSystem*>(raw)->Create();
        return raw;
    }
    void Update() override;
    void OnDestroy() override { Dispose(); }

private:
    static engine::Task<void> InitializeSystems(engine::Ref<BaseWorld> self);
    std::vector<std::unique_ptr<BaseSystem>> _systems;
};

// Calls ESModule::DestroyWorld when its object is destroyed.
class ESModuleSupporter : public engine::Behaviour {
protected:
    void OnDestroy() override;
};

// The current world of a ride.
class ESModule {
public:
    // Creates "ESModule" with the supporter, the world T and the entity collection, resets the
    // entity ids, runs Initialize and awaits InitializeAsync.
    template <typename T>
    static engine::Task<void> NewWord() {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("ESModule");
        ESModuleObject() = object;
        object->AddComponent<ESModuleSupporter>();
        engine::Ref<T> world = object->AddComponent<T>();
        World() = world;
        EntityCollectionRef() = object->AddComponent<game::EntityCollection>();
        Entity::Reset();
        world->Initialize();
        co_await world->InitializeAsync();
    }

    template <typename T>
    static engine::Ref<T> GetWorld() {
        return engine::RefCast<T>(World());
    }
    // Destroys the object if it still exists, raises and clears OnWorldDestroyEvent, and always
    // forgets the object, the world and the collection.
    static void DestroyWorld();
    static void InvokeOnWorldDestroyEvent();
    static void AddEntity(IEntity* entity);
    static void RemoveEntity(IEntity* entity);
    static void CheckWorld() {}

    static engine::Ref<BaseWorld>& World();
    static engine::Ref<game::EntityCollection>& EntityCollectionRef();
    static engine::Ref<engine::GameObject>& ESModuleObject();
    static engine::Event<>& OnWorldDestroyEvent();
};

} // namespace game
