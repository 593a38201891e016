/*
 * Builds live object trees from JSON templates, and copies objects made that way. Prefabs::Load
 * parses and caches a file; Instantiate hands it to Builder, which walks the nodes, creates the
 * objects and calls the registered factory for each component, so component types must be
 * registered beforehand. Every template, nested ones included, gets its own TemplateContext, which
 * collects reference lookups while the tree grows. Those run once the tree is complete; then the
 * root is placed, recorded as a copy source and finally activated. The registry, cache and source
 * map are process-wide statics without locks.
 */
#include "engine/assets/prefab.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

// std::less<> lets both maps be searched with a string_view, without building a std::string for
// each lookup.
struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::map<std::string, ComponentRegistry::Finder, std::less<>> finders;
};

// A function-local static is constructed on first use, so a Register call made during static
// initialization already finds it.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

std::unordered_map<std::string, PrefabPtr>& Cache() {
    static std::unordered_map<std::string, PrefabPtr> cache;
    return cache;
}

// Counts templates within templates, not the depth of children, which pass depth on unchanged. The
// outer template builds at depth 0, so 16 nestings in a chain succeed and the 17th throws. Without
// the limit a template that contains itself would recurse until the stack ran out.
constexpr int kMaxNesting = 16;

// Which template each instantiated root came from (for copies of live objects). Entries of
// destroyed objects are dropped as the map grows.
std::unordered_map<Ref<GameObject>, std::weak_ptr<const Prefab>>& Sources() {
    static std::unordered_map<Ref<GameObject>, std::weak_ptr<const Prefab>> sources;
    return sources;
}

// Only the outermost root is recorded, so a nested template's root has no source of its own. The
// weak pointer does not keep the template alive: once its last holder lets go, the object can no
// longer be copied.
void RememberSource(GameObject& root, const Prefab& prefab) {
    auto& sources = Sources();
    // Sweeps only at exact multiples of 1024 above the first, so at 2048, 3072 and so on, to avoid
    // scanning the map at every instantiation.
    if (sources.size() > 1024 && sources.size() % 1024 == 0) std::erase_if(sources, [](const auto& e) { return !e.first; });
    sources[Ref<GameObject>(root)] = prefab.weak_from_this();
}

// Pairs children by index and skips a pair, with its whole subtree, when the names differ. With 3
// children against 2, only the first two are compared. The active flag is copied for children
// only; the caller handles the top object's.
void CopyPoses(const Transform& from, Transform& to) {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    const int n = std::min(from.childCount(), to.childCount());
    for (int i = 0; i < n; ++i) {
        Transform& child = *to.GetChild(i);
        const Transform& source = *from.GetChild(i);
        if (child.gameObject().name != source.gameObject().name) continue;
        child.gameObject().SetActive(source.gameObject().activeSelf());
        CopyPoses(source, child);
    }
}

class Builder {
public:
    explicit Builder(std::vector<std::unique_ptr<TemplateContext>>& contexts) : m_contexts(contexts) {}

    // Builds one object node (and its subtree). `ctx` is the context of the template the node
    // belongs to; the node's own root fields may be overridden by `overrides` (a nesting node).
    GameObject& Build(const nlohmann::json& node, const std::string& path, Transform* parent, TemplateContext& ctx,
                      const nlohmann::json* overrides, const std::string& overridePath, int depth) {
        if (!node.is_object()) throw AssetError(ctx.file(), path.empty() ? "(root)" : path, "expected an object");

        if (node.contains("template")) {
            if (depth >= kMaxNesting) throw AssetError(ctx.file(), path, "templates nested too deep (a cycle?)");
            std::string nested;
            // Reading through a ConfigReader makes a value that is not a string an AssetError with
            // this node's path.
            ConfigReader(node, ctx.file(), path).Required("template", nested);
            PrefabPtr prefab;
            try {
                prefab = Prefabs::Load(nested);
            } catch (const AssetError& e) {
                // Rethrown so that the error names the file and field that asked for the template;
                // the inner message is kept in the text.
                throw AssetError(ctx.file(), Join(path, "template"), std::string("cannot load '") + nested + "': " + e.what());
            }
            // A separate context makes references inside the nested template start at its own
            // root. Contexts are held by pointer because deferred actions and callers up the
            // recursion keep their addresses while the vector grows.
            m_contexts.push_back(std::make_unique<TemplateContext>(prefab->path()));
            TemplateContext& inner = *m_contexts.back();
            // The local prefab pointer keeps the JSON alive during this call. The path restarts at
            // "" because it now refers to the nested file, and this node goes along as the
            // overrides.
            GameObject& go = Build(prefab->json(), "", parent, inner, &node, path, depth + 1);
            return go;
        }

        std::string name = "GameObject";
        ConfigReader reader(node, ctx.file(), path);
        reader.Field("name", name);
        // Kept until the check below rather than made twice: each reader remembers which fields
        // were asked for, so a second one would report "name" as unknown.
        std::optional<ConfigReader> overrideReader;
        if (overrides) {
            overrideReader.emplace(*overrides, m_contexts.front()->file(), overridePath);
            overrideReader->Field("name", name);
        }

        GameObject& go = parent ? parent->scene().CreateGameObject(name, parent) : Scene::Current().CreateGameObject(name);
        // The first object built with a context becomes its root; children share the context and
        // leave it alone.
        if (!ctx.root()) ctx.SetRoot(go);
        // True only for the first object this Builder creates, so a Builder serves a single tree.
        const bool isRoot = m_outerRoot == nullptr;
        if (isRoot) {
            // Nothing wakes before the whole tree exists and its references are resolved.
            go.SetActive(false);
            m_outerRoot = &go;
        }
        ApplyObjectFields(go, reader, isRoot);
        // These two are read straight from the node further down, so the reader has to be told
        // before it checks.
        reader.Known({"components", "children"});
        reader.CheckUnknownFields();
        if (overrideReader) {
            // A nesting node may override the root's object fields, nothing else.
            ApplyObjectFields(go, *overrideReader, isRoot);
            // "template" was read through another reader. "components" or "children" on a nesting
            // node stay unknown and are reported by the policy.
            overrideReader->Known({"template"});
            overrideReader->CheckUnknownFields();
        }

        if (node.contains("components")) {
            // The const operator[] of the JSON type must not be used with a missing key, hence the
            // contains test first.
            const nlohmann::json& list = node["components"];
            if (!list.is_array()) throw AssetError(ctx.file(), Join(path, "components"), "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string where = Join(path, "components") + "[" + std::to_string(i) + "]";
                const nlohmann::json& c = list[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw AssetError(ctx.file(), where, "a component needs a \"type\" name");
                const std::string type = c["type"].get<std::string>();
                const ComponentRegistry::Factory* factory = ComponentRegistry::FindFactory(type);
                if (!factory) throw AssetError(ctx.file(), where + ".type", "unknown component type '" + type + "'");
                // Lives only for this iteration, so a factory must read its fields during the call
                // and never from a deferred action. The object's children do not exist yet either;
                // a loader that needs them uses Defer.
                const ConfigReader componentReader(c, ctx.file(), where);
                componentReader.Known({"type"});
                (*factory)(go, componentReader, ctx);
                componentReader.CheckUnknownFields();
            }
        }
        if (node.contains("children")) {
            const nlohmann::json& list = node["children"];
            if (!list.is_array()) throw AssetError(ctx.file(), Join(path, "children"), "expected an array");
            for (std::size_t i = 0; i < list.size(); ++i)
                Build(list[i], Join(path, "children") + "[" + std::to_string(i) + "]", &go.transform(), ctx, nullptr, {},
                      depth);
        }
        return go;
    }

private:
    static std::string Join(const std::string& path, const char* field) {
        return path.empty() ? std::string(field) : path + "." + field;
    }

    // Runs twice for a nested template's root, first with its own fields, then with the overrides,
    // so the later value wins.
    void ApplyObjectFields(GameObject& go, const ConfigReader& r, bool isRoot) {
        r.Field("tag", go.tag);
        if (r.Has("layer")) {
            const nlohmann::json& layer = r.node()["layer"];
            if (layer.is_string()) {
                const int index = Layers::NameToLayer(layer.get<std::string>());
                if (index < 0) r.Fail(Join(r.path(), "layer"), "unknown layer '" + layer.get<std::string>() + "'");
                go.layer = index;
            } else {
                int index = 0;
                r.Field("layer", index);
                if (index < 0 || index >= Layers::kCount) r.Fail(Join(r.path(), "layer"), "layer must be 0 to 31");
                go.layer = index;
            }
        }
        Transform& t = go.transform();
        // Starting from the current pose lets absent fields survive the second pass: position
        // [0,1,0] and scale 2 overridden by position [3,0,0] give [3,0,0] with scale 2.
        Vector3 position = t.localPosition(), scale = t.localScale();
        Quaternion rotation = t.localRotation();
        r.Field("position", position, -kMaxWorldCoordinate, kMaxWorldCoordinate);
        r.Field("rotation", rotation);
        r.Field("scale", scale, -kMaxWorldCoordinate, kMaxWorldCoordinate);
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        t.SetLocalScale(scale);
        // The outermost root must stay inactive during the build, so its flag is only noted in
        // m_rootActive and applied at the end.
        if (r.Has("active")) {
            bool active = true;
            r.Field("active", active);
            if (isRoot)
                m_rootActive = active;
            else
                go.SetActive(active);
        }
    }

public:
    bool m_rootActive = true;

private:
    GameObject* m_outerRoot = nullptr;
    std::vector<std::unique_ptr<TemplateContext>>& m_contexts;
};

}  // namespace

std::string Prefab::name() const {
    return m_root.is_object() && m_root.contains("name") && m_root["name"].is_string() ? m_root["name"].get<std::string>()
                                                                                        : "GameObject";
}

PrefabPtr Prefabs::Load(std::string_view path) {
    const std::string key(path);
    // The key is the path as given. A failed load throws before anything is stored, so the next
    // call tries the file again.
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    nlohmann::json json = Resources::LoadJson(path);
    if (!json.is_object()) throw AssetError(Resources::PathOf(path, ".json").string(), "", "a template must be a JSON object");
    auto prefab = std::make_shared<const Prefab>(Resources::PathOf(path, ".json").string(), std::move(json));
    Cache().emplace(key, prefab);
    return prefab;
}

// Not cached, so it lives as long as its holders. The name stands in for the file in error
// messages, and a root that is not an object is only reported when instantiated.
PrefabPtr Prefabs::FromJson(std::string name, nlohmann::json json) {
    return std::make_shared<const Prefab>(std::move(name), std::move(json));
}

// Templates still held elsewhere survive; later loads read the files again. Resources::SetRoot
// does not do this, so cached templates outlast a change of folder.
void Prefabs::ClearCache() { Cache().clear(); }

PrefabPtr PrefabRef::Get() const {
    if (!m_cached && !path.empty()) m_cached = Prefabs::Load(path);
    return m_cached;
}

void PrefabRef::ReadValue(const ConfigReader& r) {
    if (r.node().is_null()) {
        path.clear();
        return;
    }
    r.Value(path);
    // The cached template belongs to the former path; Get would go on returning it.
    m_cached.reset();
}

namespace {
// Position and rotation must be given together, since rotation is dereferenced whenever position
// is set.
GameObject& Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    std::vector<std::unique_ptr<TemplateContext>> contexts;
    contexts.push_back(std::make_unique<TemplateContext>(prefab.path()));
    Builder builder(contexts);
    GameObject* root = nullptr;
    try {
        root = &builder.Build(prefab.json(), "", parent, *contexts.front(), nullptr, {}, 0);
        // Inner templates resolve first: an outer loader may look at an inner component.
        for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) (*it)->RunDeferred();
    } catch (...) {
        // root() is null if this context never got an object, for example when the JSON root is
        // not an object.
        if (GameObject* built = contexts.front()->root()) built->scene().DestroyImmediate(*built);
        throw;
    }
    // Placed before it wakes, so Awake sees the final pose.
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    // Recorded before activation, so code that runs as the object wakes can already look up its
    // template.
    RememberSource(*root, prefab);
    root->SetActive(builder.m_rootActive);
    return *root;
}
}  // namespace

PrefabPtr SourceTemplateOf(const GameObject& object) {
    auto it = Sources().find(Ref<GameObject>(const_cast<GameObject*>(&object)));
    return it == Sources().end() ? nullptr : it->second.lock();
}

GameObject* InstantiateCopy(const GameObject& original, Transform* parent) {
    const PrefabPtr prefab = SourceTemplateOf(original);
    if (!prefab) {
        Log::Error("Cannot copy '{}': it was not made from a template", original.name);
        return nullptr;
    }
    GameObject& copy = Build(*prefab, parent, nullptr, nullptr);
    // Read before the next line switches the copy off, which would make it false.
    const bool active = copy.activeSelf();
    copy.SetActive(false);
    copy.name = original.name;
    copy.tag = original.tag;
    copy.layer = original.layer;
    CopyPoses(original.transform(), copy.transform());
    // CopyPoses wrote the root's local pose, which means something else under another parent. An
    // original at local x 1 under a parent at x 10 stands at 11, so an unparented copy must move
    // from 1 to 11. Scale stays local.
    copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    copy.SetActive(active && original.activeSelf());
    return &copy;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

void TemplateContext::RunDeferred() {
    std::vector<std::function<void()>> actions;
    // Swapped out so that an action calling Defer cannot grow the list being iterated. Such a late
    // action is not run by this call.
    actions.swap(m_deferred);
    for (auto& action : actions) action();
}

Object* TemplateContext::Resolve(const std::string& target, const std::string& where, const std::type_info& wanted) {
    if (!m_root) throw AssetError(m_file, where, "reference resolved before the template was built");
    // "Body/Mouth:BoxCollider" splits at index 10 into an object path and a type. Without a colon,
    // substr takes the whole text as the path; ":BoxCollider" means the root's component.
    const std::size_t colon = target.find(':');
    std::string objectPath = target.substr(0, colon);
    if (objectPath == ".") objectPath.clear();
    Transform* t = objectPath.empty() ? &m_root->transform() : m_root->transform().Find(objectPath);
    if (!t) throw AssetError(m_file, where, "no object '" + objectPath + "' in the template");
    if (colon == std::string::npos) {
        // Without a type, only these two exact types can be meant. When a type is named, wanted is
        // not consulted here; the cast in ResolveAs catches a mismatch.
        if (wanted == typeid(GameObject)) return &t->gameObject();
        if (wanted == typeid(Transform)) return t;
        throw AssetError(m_file, where, "reference '" + target + "' must name a component (\"path:Type\")");
    }
    const std::string type = target.substr(colon + 1);
    if (type == "Transform") return t;
    const ComponentRegistry::Finder* finder = ComponentRegistry::FindFinder(type);
    if (!finder) throw AssetError(m_file, where, "unknown component type '" + type + "'");
    Component* c = (*finder)(t->gameObject());
    if (!c) throw AssetError(m_file, where, "no " + type + " on '" + objectPath + "'");
    return c;
}

void TemplateContext::FailType(const std::string& target, const std::string& where) const {
    throw AssetError(m_file, where, "reference '" + target + "' is not of the expected type");
}

void ComponentRegistry::Register(std::string name, Factory factory, Finder finder) {
    // The finder goes first because the next line moves name away. Registering a name again
    // replaces both entries.
    GetRegistry().finders[name] = std::move(finder);
    GetRegistry().factories[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view name) { return GetRegistry().factories.count(name) > 0; }

// The pointer stays valid while more types are registered, since std::map does not move its
// elements.
const ComponentRegistry::Factory* ComponentRegistry::FindFactory(std::string_view name) {
    auto it = GetRegistry().factories.find(name);
    return it == GetRegistry().factories.end() ? nullptr : &it->second;
}

const ComponentRegistry::Finder* ComponentRegistry::FindFinder(std::string_view name) {
    auto it = GetRegistry().finders.find(name);
    return it == GetRegistry().finders.end() ? nullptr : &it->second;
}

}  // namespace engine
