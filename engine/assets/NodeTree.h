#pragma once
// Templates and scenes as JSON node trees, and their instantiation into scene objects.
//
// A node:
//   {"name": "Root", "active": true, "layer": 0, "tag": "Untagged",
//    "transform": {"type": "Transform", "localPosition": [0,0,0], "localEulerAngles": [0,0,0],
//                  "localScale": [1,1,1], "fields": {...}},
//    "components": [{"type": "SpriteGroup", "enabled": true, "fields": {...}}],
//    "children": [ node, ... ]}
// Every member but "name" is optional. Component types and transform types other than
// "Transform" must be in the ComponentRegistry; field values follow ComponentRegistry.h.
// A template file is one node; a scene file is {"name": "Main", "roots": [node, ...]}.
#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A parsed node tree with the assets its fields name, loaded with it.
class NodeTreeAsset : public Asset {
public:
    using Dependencies = std::map<std::string, std::shared_ptr<Asset>>;
    const Dependencies& dependencies() const { return deps_; }
    void set_dependencies(Dependencies d) { deps_ = std::move(d); }

private:
    Dependencies deps_;
};

// A template: one node tree, instantiated as often as needed.
class Prefab : public NodeTreeAsset {
public:
    // Validates the tree (see Validate); throws std::runtime_error when it is not valid.
    explicit Prefab(Json root);
    const Json& root() const { return root_; }
    // The addresses of the assets the tree's fields name (to be loaded as its dependencies).
    const std::vector<std::string>& assetAddresses() const { return assetAddresses_; }
    // Checks a node tree: names, member types, registered component types and fields. Collects
    // the addresses of the assets it names. Throws std::runtime_error naming the node.
    static void Validate(const Json& node, std::vector<std::string>& assetAddresses);
    // Counts the nodes of the tree.
    std::size_t NodeCount() const;

private:
    Json root_;
    std::vector<std::string> assetAddresses_;
};

// A scene: a name and its root nodes.
class SceneAsset : public NodeTreeAsset {
public:
    SceneAsset(std::string sceneName, Json roots) : sceneName_(std::move(sceneName)), roots_(std::move(roots)) {}
    const std::string& sceneName() const { return sceneName_; }
    const Json& roots() const { return roots_; }

private:
    std::string sceneName_;
    Json roots_;
};

// Builds a node tree: a deep copy with every component and its authored fields, the active
// flags as authored. The objects are built inactive, their fields set, then the root is put
// under `parent` (none: the scene root; local pose as authored unless worldPositionStays) and
// given its authored active flag, so Awake and OnEnable see every field set. A failure
// destroys what was built and throws std::runtime_error.
Ref<GameObject> BuildNodeTree(const Json& node, const NodeTreeAsset::Dependencies& deps,
                              const Ref<Transform>& parent = {}, bool worldPositionStays = false);

// Instantiates a template.
Ref<GameObject> Instantiate(const Prefab& prefab, const Ref<Transform>& parent = {}, bool worldPositionStays = false);
inline Ref<GameObject> Instantiate(const std::shared_ptr<Prefab>& prefab, const Ref<Transform>& parent = {},
                                   bool worldPositionStays = false) {
    if (!prefab) throw std::invalid_argument("The template to instantiate is null.");
    return Instantiate(*prefab, parent, worldPositionStays);
}

} // namespace engine
