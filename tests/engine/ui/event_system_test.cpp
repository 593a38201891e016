/*
 * Simulates pointer input on small UI scenes and checks which components hear about it, and in
 * what order. Handler components append "id.event" strings to one shared log, g_log, which SetUp
 * empties before a test and which tests clear again between two gestures. Boxes are placed
 * relative to the screen centre, a press, move or release is sent there, and the log is compared
 * with the expected sequence. The button tests count clicks or read state and tint instead, with a
 * frame in between so the button can refresh.
 */
#include "engine/ui/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

std::vector<std::string> g_log;

// Takes press, click and drag events alike, so one object can own a whole gesture and the log
// shows how the events interleave.
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void OnPointerDown(PointerEventData&) override { g_log.push_back(id + ".down"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(id + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(id + ".click"); }
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(id + ".begindrag"); }
    // The step's x movement, cut to an int, goes into the entry: a move from x 5 to x 30 logs
    // "id.drag25".
    void OnDrag(PointerEventData& d) override { g_log.push_back(id + ".drag" + std::to_string(int(d.delta.x))); }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(id + ".enddrag"); }
};

// Has no drag handlers, so a long move between down and up cannot add drag entries to the log;
// that leaves only the question of whether a click follows.
struct Presser : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::string id;
    explicit Presser(std::string i) : id(std::move(i)) {}
    void OnPointerDown(PointerEventData&) override { g_log.push_back(id + ".down"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(id + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(id + ".click"); }
};

// Lacks down and up handlers, which shows that a click reaches an object that took no part in the
// press. The entry is a fixed text, so use one of these per test.
struct ClickOnly : Behaviour, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { g_log.push_back("clickonly.click"); }
};

class EventSystemTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        g_log.clear();
    }
    // The Image gives the box a graphic for the raycast to hit, and the Recorder logs under the
    // object's own name.
    GameObject& Target(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject& go = Box(name, parent, pos, size);
        go.AddComponent<Image>();
        go.AddComponent<Recorder>(name);
        return go;
    }
    // Screen point of a canvas position relative to the centre (one pixel per unit).
    static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }
};

}  // namespace

TEST_F(EventSystemTest, TopmostTargetGetsThePress) {
    // "back" spans x -200 to 200 and "front" 0 to 200, so x 100 lies in both and x -150 in "back"
    // alone.
    Target("back", nullptr, {0, 0}, {400, 400});
    Target("front", nullptr, {100, 0}, {200, 200});  // later sibling: drawn on top
    Click(At(100, 0));
    EXPECT_EQ(g_log, (std::vector<std::string>{"front.down", "front.up", "front.click"}));
    g_log.clear();
    Click(At(-150, 0));  // only the back one is there
    EXPECT_EQ(g_log, (std::vector<std::string>{"back.down", "back.up", "back.click"}));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    GameObject& overlay = scene.CreateGameObject("Overlay");
    // The fixture's canvas keeps its default sorting order, which has to be below 5 for this test
    // to mean anything.
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    Target("over", &overlay, {0, 0}, {100, 100});
    Target("under", nullptr, {0, 0}, {100, 100});  // later in the scene, but on the lower canvas
    Click(At(0, 0));
    EXPECT_EQ(g_log.front(), "over.down");
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsIsNotHit) {
    Target("back", nullptr, {0, 0}, {400, 400});
    GameObject& popup = Target("popup", nullptr, {0, 0}, {300, 300});
    Target("popupButton", &popup, {0, 0}, {100, 100});
    // The group sits on the popup, yet popupButton has to be skipped as well, so the flag must
    // reach down the hierarchy. The click then falls through to "back".
    auto& group = popup.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Click(At(0, 0));
    EXPECT_EQ(g_log, (std::vector<std::string>{"back.down", "back.up", "back.click"}))
        << "the hidden popup and its children are skipped";
    g_log.clear();
    // The same group is switched back on, so an answer remembered from the first click would fail
    // here. The child wins over the popup because it is drawn above its parent.
    group.blocksRaycasts = true;
    Click(At(0, 0));
    EXPECT_EQ(g_log.front(), "popupButton.down");
}

TEST_F(EventSystemTest, NonRaycastGraphicLetsThePointerThrough) {
    Target("back", nullptr, {0, 0}, {400, 400});
    GameObject& deco = Box("deco", nullptr, {0, 0}, {400, 400});
    // "deco" is the later sibling and covers "back" completely, so it would take the press if
    // raycastTarget were true.
    deco.AddComponent<Image>().raycastTarget = false;
    Click(At(0, 0));
    EXPECT_EQ(g_log.front(), "back.down");
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameTarget) {
    // "a" covers x -250 to -150 and "b" 150 to 250, so -200 and 200 hit their middles and -500
    // misses both.
    for (auto [name, x] : {std::pair{"a", -200.0f}, std::pair{"b", 200.0f}}) {
        GameObject& go = Box(name, nullptr, {x, 0}, {100, 100});
        go.AddComponent<Image>();
        go.AddComponent<Presser>(name);
    }
    Down(At(-200, 0));
    Up(At(200, 0));
    // The up goes to the object that took the down, even with the pointer over "b", so a handler
    // that reacts to a press also learns of its end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "a.up"})) << "no click on either";
    g_log.clear();
    Down(At(-200, 0));
    Up(At(-500, 0));  // released over nothing
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.down", "a.up"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingParent) {
    GameObject& button = Box("button", nullptr, {0, 0}, {300, 100});
    button.AddComponent<Image>();
    button.AddComponent<ClickOnly>();
    GameObject& icon = Box("icon", &button, {0, 0}, {50, 50});
    icon.AddComponent<Image>();
    // The ray hits the icon, the topmost graphic at the centre, and the search for a click handler
    // climbs from there to the button.
    Click(At(0, 0));
    EXPECT_EQ(g_log, (std::vector<std::string>{"clickonly.click"}))
        << "the icon has no handler; its parent takes the click";
}

TEST_F(EventSystemTest, DragEventsFollowThePointer) {
    Target("stick", nullptr, {0, 0}, {400, 400});
    Down(At(0, 0));
    MoveTo(At(5, 0));  // under the threshold
    MoveTo(At(30, 0));
    MoveTo(At(50, 0));
    Up(At(50, 0));
    // Deltas count from the pointer's previous position, not from the press: 30 - 5 = 25, then 50
    // - 30 = 20. The click survives the drag because the same object took both, and the end of the
    // drag is reported last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"stick.down", "stick.begindrag", "stick.drag25", "stick.drag20",
                                               "stick.up", "stick.click", "stick.enddrag"}));
}

TEST_F(EventSystemTest, DragTakenByAParentCancelsTheChildsClick) {
    GameObject& list = Box("list", nullptr, {0, 0}, {600, 600});
    list.AddComponent<Image>();
    // Only IDragHandler is implemented, so a drag has to work for a component that does not ask
    // for its begin or end.
    struct DragOnly : Behaviour, IDragHandler {
        void OnDrag(PointerEventData&) override { g_log.push_back("list.drag"); }
    };
    list.AddComponent<DragOnly>();
    GameObject& item = Box("item", &list, {0, 0}, {200, 200});
    item.AddComponent<Image>();
    item.AddComponent<ClickOnly>();
    Down(At(0, 0));
    // 40 units is past the drag threshold but still inside the item, which reaches 100 units from
    // the centre. The release is thus over the pressed target, and the click is lost only because
    // the list took the drag.
    MoveTo(At(0, 40));
    Up(At(0, 40));
    EXPECT_EQ(g_log, (std::vector<std::string>{"list.drag"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    GameObject& go = Box("Play", nullptr, {0, 0}, {300, 120});
    go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    // With no fade one frame is enough to reach the final tint, so the exact colour comparison
    // below can hold.
    button.colors.fadeDuration = 0.0f;
    int clicks = 0;
    button.onClick.SubscribeForever([&] { ++clicks; });
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    // The count is checked before this frame, since the click itself has to be refused; the state
    // and tint are read after it.
    Frame();
    EXPECT_EQ(button.state(), SelectableState::Disabled);
    EXPECT_EQ(go.GetComponent<Image>()->tint, button.colors.disabledColor);

    button.interactable = true;
    // The button's own flag is on again, so the group alone can be what stops the next click.
    auto& group = go.AddComponent<CanvasGroup>();
    group.interactable = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables its buttons";
    group.interactable = true;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintsWhilePressed) {
    GameObject& go = Box("Play", nullptr, {0, 0}, {300, 120});
    auto& image = go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    button.colors.fadeDuration = 0.0f;
    Down(At(0, 0));
    Frame();
    EXPECT_EQ(button.state(), SelectableState::Pressed);
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    Up(At(0, 0));
    Frame();
    // The pointer is still over the button after the release, so it goes to Highlighted and not
    // straight back to normal.
    EXPECT_EQ(button.state(), SelectableState::Highlighted);
    // This is the pixel (1440, 1860), well off the button, so the highlight has to end.
    MoveTo(At(900, 900));
    Frame();
    EXPECT_EQ(image.tint, button.colors.normalColor);
}

TEST_F(EventSystemTest, DestroyingTheTargetInItsHandlerIsSafe) {
    GameObject& go = Box("Close", nullptr, {0, 0}, {300, 120});
    go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    // The destroy runs inside the click's own dispatch, while the event system is still busy with
    // this object.
    button.onClick.SubscribeForever([&] { scene.Destroy(go); });
    Click(At(0, 0));
    Frame();
    EXPECT_EQ(scene.Find("Canvas/Close"), nullptr);
    // Clicks where the button was. There is nothing to expect beyond the call returning, which it
    // must do without touching the destroyed object.
    Click(At(0, 0));
}

// The UI is laid out a second time in a frame only when a handler ran, so a handler's change
// still shows in the frame it was made.
TEST_F(EventSystemTest, ProcessTellsWhetherAHandlerRanAndAHandlersMoveShowsAtOnce) {
    struct Mover : Behaviour, IPointerDownHandler {
        // 300 units is three times the box's width, so the box ends up at x 250 to 350 and its old
        // place is clear.
        void OnPointerDown(PointerEventData&) override { GetComponent<RectTransform>()->anchoredPosition.x += 300; }
    };
    GameObject& box = Box("box", nullptr, {0, 0}, {100, 100});
    box.AddComponent<Image>();
    box.AddComponent<Mover>();
    EventSystem& events = scene.Service<EventSystem>();
    Input::SetMousePosition(At(300, 300));  // over nothing
    // Process is called directly here, not through a frame, so the layout is brought up to date by
    // hand first.
    ui().UpdateLayout();
    EXPECT_FALSE(events.Process());
    Input::SetMousePosition(At(0, 0));
    Input::SetMouseButton(0, true);
    Frame();  // the press moves the box off the pointer within the frame
    EXPECT_EQ(ui().Raycast(At(0, 0)), nullptr);
    EXPECT_NE(ui().Raycast(At(300, 0)), nullptr);
    Up(At(0, 0));
    EXPECT_FALSE(events.Process());  // nothing new: no handler
}
