#pragma once
// The per-scene UI pass, run in the Layout phase after LateUpdate and end-of-frame destruction:
//
//   1. layout   every enabled root Canvas (ascending sortingOrder) lays out its tree: rects,
//               screen mappings and inherited canvas-group state, and lists its graphics in
//               hierarchy order (parents before children, earlier siblings first). What is under
//               a group that can neither be seen (alpha 0) nor hit is neither drawn nor listed,
//               and is laid out only when asked for its rectangle (RectTransform);
//   2. events   the EventSystem routes this frame's pointer to the topmost raycast target;
//   3. layout   again, so what the handlers changed shows this frame;
//   4. draw     every listed graphic appends its triangles to the draw list, in the same order.
//
// The renderer draws drawList() over the 3D scene; it is valid until the next Layout phase. The
// list is built the first time it is asked for after a layout, so a headless run, whose renderer
// never asks, builds no triangles.
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_draw_list.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

class UiSystem final : public SceneService {
public:
    explicit UiSystem(Scene& scene);

    void OnFramePhase(FramePhase phase) override;
    void OnSceneClosing() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    /// Lays out every canvas and lists its graphics (step 1 above).
    void UpdateLayout();
    /// Rebuilds the draw list from the last layout (step 4).
    void BuildDrawList();
    /// Layout, events, layout; the draw step waits until the list is asked for.
    void RunFrame();
    const UiDrawList& drawList() const;
    /// The draw list of the active scene's UI, or nullptr: what the renderer overlays.
    static const UiDrawList* ActiveDrawList();

    struct ListedGraphic {
        Ref<Graphic> graphic;
        GroupState group;
    };
    /// Graphics of the last layout in draw order (the last is on top).
    const std::vector<ListedGraphic>& graphics() const { return m_graphics; }
    /// The topmost raycast target under a screen point, or nullptr. Graphics in a group that
    /// does not block raycasts are never hit.
    Graphic* Raycast(const Vector2& screen) const;

private:
    void LayoutNode(Transform& node, const Rect& parentRect, const glm::mat3& parentToScreen, GroupState state,
                    Canvas& canvas);

    // What a component is to the layout.
    struct Kind {
        bool rect = false;
        bool group = false;
        bool graphic = false;
    };
    /// By the component's dynamic type, remembered per type: a type is what it is for good.
    Kind KindOf(Component& component);

    Scene& m_scene;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<ListedGraphic> m_graphics;
    UiDrawList m_drawList;
    bool m_drawListStale = false;  // laid out since the list was built
    // Kinds of the component types met so far, open-addressed by the type's info object (a scene
    // has a few dozen types; the table stays at most half full): cheaper than the casts.
    struct KnownKind {
        const std::type_info* type = nullptr;
        Kind kind;
    };
    std::vector<KnownKind> m_kinds;
    std::size_t m_kindCount = 0;
    bool m_deferHidden = true;  // this pass leaves hidden subtrees to be laid out when asked
};

}  // namespace engine::ui
