/*
 * Checks JSON node trees and turns them into scene objects in two passes. Validation walks the
 * whole tree first, rejects malformed nodes and gathers the asset addresses named in fields; a
 * TreeBuilder then creates the objects and components, relying on that check, and queues the field
 * values. The queue is applied once the whole hierarchy exists, because a field may refer to a
 * node that is built later. Only then is the root parented and given its active flag. A Prefab is
 * checked once at construction, a raw node at each BuildNodeTree call.
 */
#include "engine/assets/NodeTree.h"

#include <stdexcept>

namespace engine {
namespace {

// A member that is present but null still gives a pointer, to a JSON null. So "active": null does
// not count as absent and fails the boolean check in ValidateAt.
const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// An object with "$asset" ends the descent, so its other members are not searched. {"icon":
// {"$asset": "ui/a"}, "list": [{"$asset": "ui/b"}]} adds ui/a and ui/b. Repeated addresses are
// kept.
void CollectAssets(const Json& v, std::vector<std::string>& out) {
    if (v.is_object()) {
        if (auto a = Member(v, "$asset")) {
            if (!a->is_string() || a->get<std::string>().empty())
                throw std::runtime_error("\"$asset\" must be an address: " + v.dump());
            out.push_back(a->get<std::string>());
            return;
        }
        for (auto& [k, e] : v.items()) CollectAssets(e, out);
    } else if (v.is_array()) {
        for (auto& e : v) CollectAssets(e, out);
    }
}

// Checks the field names against the type but not whether a value suits its field; values are
// first read when ApplyFields runs.
void CheckFields(const ComponentType& t, const Json& comp, std::vector<std::string>& assets) {
    if (auto f = Member(comp, "fields")) {
        if (!f->is_object()) throw std::runtime_error("\"fields\" of \"" + t.name() + "\" must be an object");
        for (auto& [k, v] : f->items()) {
            if (!t.HasField(k)) throw std::runtime_error("\"" + t.name() + "\" has no field \"" + k + "\"");
            CollectAssets(v, assets);
        }
    }
}

void ValidateAt(const Json& node, const std::string& path, std::vector<std::string>& assets) {
    if (!node.is_object()) throw std::runtime_error("node " + path + " is not an object");
    auto name = Member(node, "name");
    if (!name || !name->is_string()) throw std::runtime_error("node " + path + " has no \"name\"");
    // With path "Root" and name "Icon" this gives "Root/Icon"; the top node has an empty path and
    // gives just its name. The two checks above can only quote the parent's path, because the
    // node's own name is not yet known to be usable.
    const std::string here = path.empty() ? name->get<std::string>() : path + "/" + name->get<std::string>();
    try {
        if (auto a = Member(node, "active"); a && !a->is_boolean()) throw std::runtime_error("\"active\" must be true or false");
        // The type test must come first, or get<int> on a text would throw the JSON library's
        // error instead of this one. 0 and 31 pass; 32, -1 and 3.0 fail.
        if (auto l = Member(node, "layer"); l && (!l->is_number_integer() || l->get<int>() < 0 || l->get<int>() > 31))
            throw std::runtime_error("\"layer\" must be 0 to 31");
        if (auto t = Member(node, "tag"); t && !t->is_string()) throw std::runtime_error("\"tag\" must be a text");
        if (auto tr = Member(node, "transform")) {
            if (!tr->is_object()) throw std::runtime_error("\"transform\" must be an object");
            // Without a "type" the node has the plain Transform, which is not looked up in the
            // registry and may not carry "fields" at all, not even an empty object.
            std::string type = tr->value("type", std::string("Transform"));
            if (type != "Transform") {
                const ComponentType* t = ComponentRegistry::Find(type);
                if (!t) throw std::runtime_error("unknown component type \"" + type + "\"");
                if (!t->isTransform()) throw std::runtime_error("\"" + type + "\" is not a transform type");
                CheckFields(*t, *tr, assets);
            } else if (Member(*tr, "fields")) {
                throw std::runtime_error("\"Transform\" has no extra fields");
            }
        }
        if (auto cs = Member(node, "components")) {
            if (!cs->is_array()) throw std::runtime_error("\"components\" must be a list");
            for (auto& c : *cs) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw std::runtime_error("a component needs a \"type\"");
                const std::string type = c["type"].get<std::string>();
                const ComponentType* t = ComponentRegistry::Find(type);
                if (!t) throw std::runtime_error("unknown component type \"" + type + "\"");
                if (t->isTransform()) throw std::runtime_error("\"" + type + "\" belongs in \"transform\"");
                if (auto e = Member(c, "enabled"); e && !e->is_boolean()) throw std::runtime_error("\"enabled\" must be true or false");
                CheckFields(*t, c, assets);
            }
        }
        if (auto ch = Member(node, "children"); ch && !ch->is_array()) throw std::runtime_error("\"children\" must be a list");
    } catch (const std::exception& e) {
        throw std::runtime_error("node " + here + ": " + e.what());
    }
    // The recursion stays outside the try block above. Inside it, each ancestor would put its own
    // prefix before a child's error, as in "node Root: node Root/Icon: ...".
    if (auto ch = Member(node, "children"))
        for (auto& c : *ch) ValidateAt(c, here, assets);
}

// Counts the node itself plus its subtrees: a root with two children, one of which has a child,
// gives 1 + 1 + 2 = 4.
std::size_t CountNodes(const Json& node) {
    std::size_t n = 1;
    if (auto ch = Member(node, "children"))
        for (auto& c : *ch) n += CountNodes(c);
    return n;
}

// Used for one tree: Build on the root, then ApplyFields, with the builder itself as the context
// that resolves references inside values. It points into the node JSON and the dependency map, so
// both must outlive it.
class TreeBuilder final : public BuildContext {
public:
    explicit TreeBuilder(const NodeTreeAsset::Dependencies& deps) : deps_(deps) {}

    std::shared_ptr<Asset> ResolveAsset(const Json& v) const override {
        auto a = v.is_object() ? Member(v, "$asset") : nullptr;
        if (!a || !a->is_string()) throw std::runtime_error("expected {\"$asset\": address}, found " + v.dump());
        auto it = deps_.find(a->get<std::string>());
        if (it == deps_.end()) throw std::runtime_error("asset \"" + a->get<std::string>() + "\" was not loaded with the tree");
        return it->second;
    }
    // The lookup starts at the root's transform, and an empty path means the root itself. It finds
    // just what has been built so far.
    Ref<GameObject> ResolveNode(const Json& v) const override {
        auto n = v.is_object() ? Member(v, "$node") : nullptr;
        if (!n || !n->is_string()) throw std::runtime_error("expected {\"$node\": path}, found " + v.dump());
        const std::string path = n->get<std::string>();
        if (path.empty()) return root_;
        Ref<Transform> t = root_->transform()->Find(path);
        if (!t) throw std::runtime_error("no node \"" + path + "\" in the tree");
        return t->gameObject();
    }

    GameObject* Build(const Json& node, Transform* parent) {
        Ref<GameObject> go = GameObject::Create(node["name"].get<std::string>());
        if (!root_) {
            // The root stays inactive and its authored flag is set aside for BuildChecked.
            // Children are put under it before they get components, so their own flags can be set
            // at once.
            go->SetActive(false);
            root_ = go;
            rootActive_ = node.value("active", true);
        } else {
            go->transform()->SetParent(Ref<Transform>(parent), false);
            go->SetActive(node.value("active", true));
        }
        if (auto l = Member(node, "layer")) go->set_layer(l->get<int>());
        if (auto t = Member(node, "tag")) go->set_tag(t->get<std::string>());
        if (auto tr = Member(node, "transform")) {
            std::string type = tr->value("type", std::string("Transform"));
            if (type != "Transform") {
                const ComponentType* t = ComponentRegistry::Find(type);
                t->AddTo(*go);
                // The transform is asked for after AddTo, here and for the pose below, so both go
                // to the one the object has by then.
                Queue(*t, go->transformPtr(), *tr);
            }
            Transform& x = *go->transformPtr();
            if (auto p = Member(*tr, "localPosition")) x.set_localPosition(ReadField<Vector3>(*p, *this));
            if (auto r = Member(*tr, "localEulerAngles")) x.set_localEulerAngles(ReadField<Vector3>(*r, *this));
            // Set after the Euler angles, so the quaternion wins when a node gives both.
            if (auto q = Member(*tr, "localRotation")) {
                Vector4 v = ReadField<Vector4>(*q, *this);
                x.set_localRotation(Quaternion(v.x, v.y, v.z, v.w));
            }
            if (auto s = Member(*tr, "localScale")) x.set_localScale(ReadField<Vector3>(*s, *this));
        }
        if (auto cs = Member(node, "components")) {
            for (auto& c : *cs) {
                const ComponentType* t = ComponentRegistry::Find(c["type"].get<std::string>());
                Component* added = t->AddTo(*go);
                // A false "enabled" has an effect on Behaviours alone; on other components it is
                // accepted and ignored.
                if (!c.value("enabled", true))
                    if (auto* b = dynamic_cast<Behaviour*>(added)) b->set_enabled(false);
                Queue(*t, added, c);
            }
        }
        if (auto ch = Member(node, "children"))
            for (auto& c : *ch) Build(c, go->transformPtr());
        return go.get();
    }

    void ApplyFields() {
        for (auto& p : pending_) {
            Component* c = p.target.get();
            // The component may have been destroyed since it was queued.
            if (!c) continue;
            for (auto& [k, v] : p.fields->items()) p.type->SetField(*c, k, v, *this);
        }
        pending_.clear();
    }

    Ref<GameObject> root_;
    bool rootActive_ = true;

private:
    struct Pending {
        const ComponentType* type;
        Ref<Component> target;
        const Json* fields;
    };
    void Queue(const ComponentType& t, Component* c, const Json& comp) {
        if (auto f = Member(comp, "fields")) pending_.push_back({&t, Ref<Component>(c), f});
    }
    const NodeTreeAsset::Dependencies& deps_;
    std::vector<Pending> pending_;
};

} // namespace

void Prefab::Validate(const Json& node, std::vector<std::string>& assetAddresses) {
    ValidateAt(node, "", assetAddresses);
}

std::size_t Prefab::NodeCount() const { return CountNodes(root_); }

namespace {
// Needs a validated node. Build stores the root before it adds anything to it, so a tree that
// broke off halfway can be destroyed through root_. Activation is inside the try block too, so an
// error thrown from it also removes the tree.
Ref<GameObject> BuildChecked(const Json& node, const NodeTreeAsset::Dependencies& deps, const Ref<Transform>& parent,
                             bool worldPositionStays) {
    TreeBuilder b(deps);
    try {
        b.Build(node, nullptr);
        b.ApplyFields();
        if (parent) b.root_->transform()->SetParent(parent, worldPositionStays);
        b.root_->SetActive(b.rootActive_);
    } catch (const std::exception& e) {
        if (b.root_) Object::DestroyImmediate(b.root_);
        throw std::runtime_error("cannot build \"" + node["name"].get<std::string>() + "\": " + e.what());
    }
    return b.root_;
}
} // namespace

// The tree is open to readers as const only, which is why Instantiate can build from it without
// checking again.
Prefab::Prefab(Json root) : root_(std::move(root)) { Validate(root_, assetAddresses_); }

Ref<GameObject> BuildNodeTree(const Json& node, const NodeTreeAsset::Dependencies& deps, const Ref<Transform>& parent,
                              bool worldPositionStays) {
    // The addresses are not needed, as the caller brings the loaded assets; one missing from deps
    // is reported by ResolveAsset.
    std::vector<std::string> unused;
    Prefab::Validate(node, unused);
    return BuildChecked(node, deps, parent, worldPositionStays);
}

Ref<GameObject> Instantiate(const Prefab& prefab, const Ref<Transform>& parent, bool worldPositionStays) {
    return BuildChecked(prefab.root(), prefab.dependencies(), parent, worldPositionStays);
}

} // namespace engine
