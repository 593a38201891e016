#pragma once
// Templates (prefabs): JSON trees of objects with transforms and components, instantiated into
// the scene. A template file looks like
//
//   { "name": "Coin", "tag": "Food", "layer": "Food", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1.5,
//     "components": [ { "type": "SphereCollider", "radius": 0.5, "isTrigger": true },
//                     { "type": "FoodObject", "collider": "Body:SphereCollider" } ],
//     "children": [ { "name": "Body", ... },
//                   { "template": "Prefabs/Common/Sparkle", "position": [0, 1, 0] } ] }
//
// "template" nests another template (its root fields may be overridden). References between
// components are paths relative to the template root: "Body/Mouth" is an object,
// "Body/Mouth:BoxCollider" a component on it, "" or "." the root itself. All components of the
// tree are created and their references resolved before any of them wakes.
#include "engine/assets/config_reader.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplateContext;

/// A loaded template. Immutable and shared; instantiate it as often as needed.
class Prefab : public std::enable_shared_from_this<Prefab> {
public:
    Prefab(std::string path, nlohmann::json root) : m_path(std::move(path)), m_root(std::move(root)) {}
    const std::string& path() const { return m_path; }
    const nlohmann::json& json() const { return m_root; }
    /// The root object's name in the file.
    std::string name() const;

private:
    std::string m_path;
    nlohmann::json m_root;
};
using PrefabPtr = std::shared_ptr<const Prefab>;

class Prefabs {
public:
    /// Loads (and caches) data/<path>.json. Throws AssetError when missing or malformed.
    static PrefabPtr Load(std::string_view path);
    /// A template made in code (tests, generated content).
    static PrefabPtr FromJson(std::string name, nlohmann::json json);
    static void ClearCache();
};

/// A field naming a template: "Prefabs/Farm/Carrot". Loaded on first use.
struct PrefabRef {
    std::string path;
    PrefabPtr Get() const;
    explicit operator bool() const { return !path.empty(); }
    void ReadValue(const ConfigReader& r);

private:
    mutable PrefabPtr m_cached;
};

/// Creates the template's objects under parent (or at the top level). Throws AssetError for an
/// unknown component type, a malformed field or a reference that resolves to nothing.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
inline GameObject& Instantiate(const PrefabPtr& prefab, Transform* parent = nullptr) { return Instantiate(*prefab, parent); }

/// A copy of a live object that was made from a template: the template is instantiated again and
/// the poses and active flags of the original's tree are copied onto it. Run-time state of the
/// components is not copied. Returns nullptr (and logs why) for an object not made from a template.
GameObject* InstantiateCopy(const GameObject& original, Transform* parent = nullptr);
/// The template an object was instantiated from, if any.
PrefabPtr SourceTemplateOf(const GameObject& object);

/// Collects the references of a template's components while it is built; resolves them once
/// the whole tree exists.
class TemplateContext {
public:
    explicit TemplateContext(const std::string& file) : m_file(file) {}

    const std::string& file() const { return m_file; }
    GameObject* root() const { return m_root; }

    /// Reads an optional reference field; `out` is set when the tree is complete.
    template <class T>
    void Reference(const ConfigReader& r, const char* field, Ref<T>& out) {
        if (!r.Has(field)) return;
        std::string target;
        r.Field(field, target);
        const std::string where = r.FieldPath(field);
        Defer([this, target, where, &out] { out = ResolveAs<T>(target, where); });
    }
    template <class T>
    void ReferenceList(const ConfigReader& r, const char* field, std::vector<Ref<T>>& out) {
        if (!r.Has(field)) return;
        std::vector<std::string> targets;
        r.Field(field, targets);
        const std::string where = r.FieldPath(field);
        Defer([this, targets, where, &out] {
            out.clear();
            for (const std::string& target : targets) out.push_back(ResolveAs<T>(target, where));
        });
    }
    /// Runs after the whole tree is built (for loaders that need other components).
    void Defer(std::function<void()> action) { m_deferred.push_back(std::move(action)); }

    // Used by Instantiate.
    void SetRoot(GameObject& root) { m_root = &root; }
    void RunDeferred();
    /// "Body/Mouth" or "Body/Mouth:BoxCollider" from the root; throws AssetError naming `where`.
    Object* Resolve(const std::string& target, const std::string& where, const std::type_info& wanted);

private:
    template <class T>
    T* ResolveAs(const std::string& target, const std::string& where) {
        if (target.empty() && !std::is_same_v<T, GameObject>) return nullptr;
        Object* o = Resolve(target, where, typeid(T));
        T* t = dynamic_cast<T*>(o);
        if (!t) FailType(target, where);
        return t;
    }
    [[noreturn]] void FailType(const std::string& target, const std::string& where) const;

    std::string m_file;
    GameObject* m_root = nullptr;
    std::vector<std::function<void()>> m_deferred;
};

/// How templates make components: a name and a loader per type.
///
///   struct BoxCollider : Collider {
///       static constexpr const char* kTypeName = "BoxCollider";
///       void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);
///   };
///   engine::RegisterComponent<BoxCollider>();
class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject&, const ConfigReader&, TemplateContext&)>;
    using Finder = std::function<Component*(const GameObject&)>;

    static void Register(std::string name, Factory factory, Finder finder);
    static bool IsRegistered(std::string_view name);
    static const Factory* FindFactory(std::string_view name);
    static const Finder* FindFinder(std::string_view name);
};

template <class T>
void RegisterComponent(std::string name = T::kTypeName) {
    ComponentRegistry::Register(
        std::move(name),
        [](GameObject& go, const ConfigReader& r, TemplateContext& ctx) -> Component& {
            // Components with a Load step get it before they are attached, so they wake fully set.
            auto component = std::make_unique<T>();
            if constexpr (requires(T& t) { t.Load(r, ctx); }) component->Load(r, ctx);
            return go.AddComponent(std::move(component));
        },
        [](const GameObject& go) -> Component* { return go.GetComponent<T>(); });
}

}  // namespace engine
