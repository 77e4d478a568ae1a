/*
 * Keeps the current world, its systems and its entities in step through the static references of
 * ESModule. Entities register with the current collection as they are constructed and leave it on
 * Dispose or destruction. The world starts, updates and disposes its systems in list order.
 * DestroyWorld ends the cycle by raising the destroy event and then forgetting the references,
 * after which entity registration does nothing until a new collection is set.
 */
#include "framework/core/ESModule.h"

#include <stdexcept>
#include <string>

namespace game {

// ---- entities ----

std::int32_t& Entity::EntityIdNum() {
    static std::int32_t counter = 0;
    return counter;
}

// The id must be set before AddEntity, which reads it through EId. The derived class is not
// constructed yet, so registration must not call EntityType, still pure virtual here.
Entity::Entity() : _eId(EntityIdNum()++) {
    ESModule::AddEntity(this);
    _registered = true;
}

Entity::~Entity() {
    // An entity dropped without Dispose must not stay in the collection.
    if (_registered) ESModule::RemoveEntity(this);
}

void Entity::Dispose() {
    BeforeDispose();
    ESModule::RemoveEntity(this);
    _registered = false;
    AfterDispose();
}

void EntityCollection::AddEntity(IEntity* entity) {
    if (entity == nullptr) return;
    // emplace leaves the existing entry in place on a duplicate id, so the throw does not disturb
    // the registered entity.
    if (!_entities.emplace(entity->EId(), entity).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    std::to_string(entity->EId()));
    }
}

void EntityCollection::RemoveEntity(IEntity* entity) {
    if (entity == nullptr) return;
    auto it = _entities.find(entity->EId());
    // The pointer is compared as well because ids restart at 0 with each new world: a leftover
    // entity 0 of an earlier world must not remove the current entity 0.
    if (it != _entities.end() && it->second == entity) _entities.erase(it);
}

std::vector<IEntity*> EntityCollection::GetEntities(EntityType entityType) const {
    std::vector<IEntity*> out;
    for (const auto& [id, e] : _entities) {
        if (e->EntityType() == entityType) out.push_back(e);
    }
    return out;
}

void EntityCollection::Dispose() {
    // Works on a copy because each entity's Dispose erases it from the map. Ids ascend in the map,
    // so entities 0, 1, 2 are disposed as 2, 1, 0.
    std::vector<IEntity*> all;
    for (const auto& [id, e] : _entities) all.push_back(e);
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Dispose();
    // Still needed, since ESModule::RemoveEntity does nothing once the collection reference is
    // null.
    _entities.clear();
}

IDCreator::IDCreator() {
    for (auto kind : {UseFor::None, UseFor::Unit, UseFor::SkillInstance, UseFor::SpawnPoint, UseFor::Buff,
                      UseFor::TriggerEffectElement}) {
        IdDictionary[kind] = 0;
    }
}

// Returns the value before the increment, so the first calls for a kind give 0, 1, 2, independent
// of other kinds.
std::int32_t IDCreator::GetId(UseFor useFor) { return IdDictionary[useFor]++; }

// ---- systems and world ----

engine::Task<void> BaseSystem::InitializeAsync() { co_await engine::NextFrame(); }

// Passes a Ref instead of relying on this, so the static coroutine can test after its wait whether
// the world still exists.
engine::Task<void> BaseWorld::InitializeAsync() { return InitializeSystems(engine::Ref<BaseWorld>(this)); }

engine::Task<void> BaseWorld::InitializeSystems(engine::Ref<BaseWorld> self) {
    co_await engine::NextFrame();
    if (!self) co_return; // the world went away with its scene
    std::vector<engine::Task<void>> tasks;
    for (std::size_t i = 0; i < self->_systems.size(); ++i) tasks.push_back(self->_systems[i]->InitializeAsync());
    co_await engine::WhenAll(std::move(tasks));
}

void BaseWorld::Update() {
    // Indexing stays valid if a system builds another during the loop and the vector reallocates;
    // the new one is then updated in the same pass.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnUpdate();
}

void BaseWorld::Dispose() {
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Dispose();
    _systems.clear();
}

void ESModuleSupporter::OnDestroy() { ESModule::DestroyWorld(); }

// ---- module ----

engine::Ref<BaseWorld>& ESModule::World() {
    // Allocated once and not deleted, as in the three accessors below, so the reference stays
    // usable during static destruction at exit.
    static auto* world = new engine::Ref<BaseWorld>();
    return *world;
}

engine::Ref<EntityCollection>& ESModule::EntityCollectionRef() {
    static auto* collection = new engine::Ref<game::EntityCollection>();
    return *collection;
}

engine::Ref<engine::GameObject>& ESModule::ESModuleObject() {
    static auto* object = new engine::Ref<engine::GameObject>();
    return *object;
}

engine::Event<>& ESModule::OnWorldDestroyEvent() {
    static auto* event = new engine::Event<>();
    return *event;
}

// Also reached through ESModuleSupporter::OnDestroy, so it can run more than once for one world.
// Subscribers run before the references are set to null here.
void ESModule::DestroyWorld() {
    if (ESModuleObject()) engine::Object::Destroy(ESModuleObject());
    InvokeOnWorldDestroyEvent();
    // Always forgotten, also when the object is already gone, so nothing keeps a dead world.
    ESModuleObject() = nullptr;
    World() = nullptr;
    EntityCollectionRef() = nullptr;
}

void ESModule::InvokeOnWorldDestroyEvent() {
    engine::Event<>& event = OnWorldDestroyEvent();
    if (!event.Empty()) event.Invoke();
    // Makes subscriptions one-shot: each must be added again for the next world, and one added
    // during Invoke is dropped too.
    event.Clear();
}

void ESModule::AddEntity(IEntity* entity) {
    // With no current collection the entity still gets its id but is not listed anywhere.
    if (EntityCollectionRef()) EntityCollectionRef()->AddEntity(entity);
}

void ESModule::RemoveEntity(IEntity* entity) {
    if (EntityCollectionRef()) EntityCollectionRef()->RemoveEntity(entity);
}

} // namespace game
