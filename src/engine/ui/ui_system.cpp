/*
 * Turns the registered canvases into one ordered list of graphics and serves both hit tests and
 * drawing from it. RunFrame() lays out, lets the event system run handlers, lays out again if any
 * ran, and marks the triangles stale; drawList() then builds them on first request. UpdateLayout()
 * refills m_graphics through the recursive LayoutNode(); Raycast() reads it backwards and
 * BuildDrawList() forwards, so the graphic drawn last is the first one tested. Entries are
 * references, checked again at each use because an object can be gone by then.
 */
#include "engine/ui/ui_system.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_builder.h"

#include <algorithm>
#include <cstdint>

namespace engine::ui {

UiSystem::UiSystem(Scene& scene) : m_scene(scene) {}

void UiSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Layout) RunFrame();
}

// With the stale flag cleared too, a later drawList() returns the emptied list instead of building
// again.
void UiSystem::OnSceneClosing() {
    m_canvases.clear();
    m_graphics.clear();
    m_drawList.Clear();
    m_drawListStale = false;
}

// Adding a canvas twice keeps one entry. The order of registration counts: it settles ties in
// sortingOrder.
void UiSystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    if (std::find(m_canvases.begin(), m_canvases.end(), ref) == m_canvases.end()) m_canvases.push_back(ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(m_canvases, Ref<Canvas>(canvas)); }

void UiSystem::RunFrame() {
    UpdateLayout();
    // Layout is a function of the UI's state alone: without a handler run it would come out the same.
    if (m_scene.Service<EventSystem>().Process()) UpdateLayout();
    m_drawListStale = true;
}

void UiSystem::UpdateLayout() {
    RectTransform::BeginLayoutPass();
    // A group that ignores its parents' can show what is under a hidden one: then nothing is
    // left out.
    m_deferHidden = true;
    for (const CanvasGroup* g : m_scene.LiveObjectsOfType<CanvasGroup>())
        if (g->ignoreParentGroups && g->isActiveAndEnabled()) m_deferHidden = false;
    m_graphics.clear();
    // Dead references must go first, because the loop below uses Get() without a null check.
    // Disabled canvases stay registered and are merely passed over.
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : m_canvases) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another canvas is laid out as part of its parent.
        const Transform* parent = c->transform().parent();
        // The search starts at the parent object, so that the canvas does not find itself.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Stable, so equal orders keep their registration order: canvases A, B, C with orders 5, 0, 5
    // are laid out as B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : roots) {
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->LayoutAsCanvas(canvas->size(), canvas->scaleFactor(), canvas);
        GroupState state;
        // Groups on the canvas object are folded in before its own graphics are listed. Those
        // graphics come ahead of the children's and so lie beneath them.
        for (const CanvasGroup* g : canvas->gameObject().GetComponents<CanvasGroup>()) state = g->Apply(state);
        for (Graphic* g : canvas->gameObject().GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) m_graphics.push_back({g, state});
        for (Transform* child : canvas->transform().children())
            LayoutNode(*child, rt->rect(), rt->localToScreen(), state, *canvas);
    }
}

// The state is passed by value, so a group affects this node and its subtree but not its siblings.
// Testing activeSelf is enough, since an inactive ancestor has already ended the descent.
void UiSystem::LayoutNode(Transform& node, const Rect& parentRect, const glm::mat3& parentToScreen, GroupState state,
                          Canvas& canvas) {
    GameObject& go = node.gameObject();
    if (!go.activeSelf() || go.isDestroyPending()) return;
    // A node without a RectTransform passes its parent's rectangle and mapping on to its children
    // unchanged.
    Rect rect = parentRect;
    glm::mat3 toScreen = parentToScreen;
    // As GetComponent / GetComponents would find them (components pending destruction left out),
    // in one pass over the components.
    const auto& components = go.components();
    bool hasGraphic = false;
    RectTransform* laidOut = nullptr;
    const Component* plainTransform = &node;  // every object's first component, never one of them
    for (const auto& c : components) {
        if (c.get() == plainTransform || c->isDestroyPending()) continue;
        const Kind kind = KindOf(*c);
        if (kind.rect && !laidOut) {
            auto& rt = static_cast<RectTransform&>(*c);
            rt.LayoutIn(parentRect, parentToScreen, &canvas);
            rect = rt.rect();
            toScreen = rt.localToScreen();
            laidOut = &rt;
        }
        if (kind.group) state = static_cast<const CanvasGroup&>(*c).Apply(state);
        hasGraphic = hasGraphic || kind.graphic;
    }
    // Under a group that is neither seen nor hit (a hidden window) nothing is drawn or pressed:
    // what is below is laid out only if something asks for its rectangle.
    if (m_deferHidden && laidOut && state.alpha <= 0.0f && !state.blocksRaycasts) {
        laidOut->DeferChildren();
        return;
    }
    // Listing needs a second pass because a group may come after a graphic among the components;
    // only now is the state complete.
    if (hasGraphic)
        for (const auto& c : components)
            if (c.get() != plainTransform && !c->isDestroyPending() && KindOf(*c).graphic && c->isActiveAndEnabled())
                m_graphics.push_back({static_cast<Graphic*>(c.get()), state});
    for (Transform* child : node.children()) LayoutNode(*child, rect, toScreen, state, canvas);
}

namespace {
// The shift keeps the top 24 bits of the 64-bit product, where the multiplication mixes best. The
// mask must be a power of two minus one.
std::size_t KindSlot(const std::type_info* type, std::size_t mask) {
    // Fibonacci hashing: info objects sit side by side, so their low bits alone collide.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}
}  // namespace

// Looks the type up by linear probing and runs the three casts only on a miss. The probe ends at
// the first empty slot, so the table must never fill up.
UiSystem::Kind UiSystem::KindOf(Component& component) {
    const std::type_info* type = &typeid(component);
    if (m_kinds.empty()) m_kinds.resize(128);
    std::size_t mask = m_kinds.size() - 1;
    for (std::size_t i = KindSlot(type, mask); m_kinds[i].type; i = (i + 1) & mask)
        if (m_kinds[i].type == type) return m_kinds[i].kind;
    const Kind kind{ComponentCast<RectTransform>(&component) != nullptr,
                    ComponentCast<CanvasGroup>(&component) != nullptr, ComponentCast<Graphic>(&component) != nullptr};
    // Growth comes before the insert: in a table of 128, the 65th type gives 65 * 2 = 130 > 128,
    // so it doubles to 256. Doubling keeps the size a power of two, and every entry is placed anew
    // because its slot depends on the mask.
    if ((m_kindCount + 1) * 2 > m_kinds.size()) {
        std::vector<KnownKind> old(m_kinds.size() * 2);
        old.swap(m_kinds);
        mask = m_kinds.size() - 1;
        for (const KnownKind& k : old) {
            if (!k.type) continue;
            std::size_t j = KindSlot(k.type, mask);
            while (m_kinds[j].type) j = (j + 1) & mask;
            m_kinds[j] = k;
        }
    }
    // The slot is worked out again, as the table may just have grown.
    std::size_t i = KindSlot(type, mask);
    while (m_kinds[i].type) i = (i + 1) & mask;
    m_kinds[i] = {type, kind};
    ++m_kindCount;
    return kind;
}

const UiDrawList& UiSystem::drawList() const {
    if (m_drawListStale) const_cast<UiSystem*>(this)->BuildDrawList();
    return m_drawList;
}

void UiSystem::BuildDrawList() {
    m_drawListStale = false;
    m_drawList.Clear();
    UiMeshBuilder mesh(m_drawList);
    for (const ListedGraphic& entry : m_graphics) {
        // A graphic may have been destroyed or disabled since the layout. Entries with alpha 0 can
        // be in the list for Raycast()'s sake and are skipped here.
        Graphic* g = entry.graphic.Get();
        if (!g || !g->isActiveAndEnabled() || entry.group.alpha <= 0.0f) continue;
        g->Populate(mesh, entry.group.alpha);
    }
}

// Walks from the top down, so the first hit wins. Alpha is not tested: an invisible group that
// blocks raycasts still catches the pointer.
Graphic* UiSystem::Raycast(const Vector2& screen) const {
    for (auto it = m_graphics.rbegin(); it != m_graphics.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !it->group.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        if (g->HitTest(screen)) return g;
    }
    return nullptr;
}

// Goes through drawList(), so this call may be the one that builds the triangles. The result is
// nullptr without an active scene or when that scene has no UiSystem.
const UiDrawList* UiSystem::ActiveDrawList() {
    Scene* active = Scene::Active();
    const UiSystem* ui = active ? active->FindService<UiSystem>() : nullptr;
    return ui ? &ui->drawList() : nullptr;
}

}  // namespace engine::ui
