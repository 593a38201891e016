/*
 * Turns inline JSON into prefabs and instantiates them under the fixture's canvas, to check how
 * fields written as text become typed values on live components. Prefabs::FromJson accepts a
 * description whose field values are wrong; Instantiate is the step that throws AssetError. One
 * test reads a valid menu back after a frame, the other matches the error text of bad prefabs.
 * Both register the UI components first, because the JSON names them by type.
 */
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

TEST_F(UiSceneTest, ScreenLayoutsLoadFromTemplates) {
    RegisterUiComponents();
    const auto prefab = Prefabs::FromJson("UI/Test", nlohmann::json::parse(R"({
      "name": "Menu",
      "components": [
        {"type": "RectTransform", "stretch": true},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": true}
      ],
      "children": [
        {"name": "Play", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 100], "sizeDelta": [400, 150]},
           {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": "#33CC66"},
           {"type": "Button", "targetGraphic": "Play:Image", "fadeDuration": 0}
         ],
         "children": [
           {"name": "Label", "components": [
              {"type": "RectTransform", "stretch": true},
              {"type": "Text", "text": "<b>PLAY</b>", "fontSize": 60, "alignment": "MiddleCenter", "raycastTarget": false}
           ]}
         ]},
        {"name": "Bar", "components": [
           {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": "Top", "fillAmount": 0.25}
        ]},
        {"name": "Name", "components": [
           {"type": "Image"},
           {"type": "InputField", "characterLimit": 12, "textComponent": "Name:Image"}
        ]}
      ]
    })"));
    // A reference of the wrong type is caught at load time.
    EXPECT_THROW(Instantiate(*prefab, &canvasObject->transform()), AssetError);

    const auto good = Prefabs::FromJson("UI/Test2", [&] {
        nlohmann::json j = prefab->json();
        // children[2] is Name and its components[1] is the InputField, whose textComponent pointed
        // at an Image. The rest of the copy is unchanged, so a successful load shows that this one
        // reference caused the throw.
        j["children"][2]["components"][1].erase("textComponent");
        return j;
    }());
    GameObject& menu = Instantiate(*good, &canvasObject->transform());
    Frame();
    const RectTransform* play = menu.transform().Find("Play")->gameObject().GetComponent<RectTransform>();
    // Menu stretches over the 1080x1920 canvas, so Play's anchor is at x 540, y 0. With the pivot
    // at bottom centre, x is 540 - 400 / 2 = 340 and y is 0 + 100 = 100.
    EXPECT_EQ(play->canvasRect(), (Rect{340, 100, 400, 150}));
    const Image* image = play->GetComponent<Image>();
    EXPECT_EQ(image->sprite, SpriteLibrary::Find("rounded_rect"));
    EXPECT_EQ(image->color, Color::FromHex(0x33CC66));
    EXPECT_EQ(image->type, ImageType::Sliced);
    const Text* label = menu.transform().Find("Play/Label")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(label->vertical, VerticalAlignment::Middle);
    EXPECT_FALSE(label->raycastTarget);
    const Image* bar = menu.transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->type, ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
    // The origin is kept as a number: for Radial360 the name Top becomes 2.
    EXPECT_EQ(bar->fillOrigin, 2);
    EXPECT_EQ(menu.transform().Find("Name")->gameObject().GetComponent<InputField>()->characterLimit, 12);

    Button* button = play->GetComponent<Button>();
    // "Play:Image" must resolve to the very Image instance on Play, so pointers are compared.
    EXPECT_EQ(button->targetGraphic.Get(), image);
    // Play has no CanvasGroup of its own; the blocked interaction and the alpha of 0.5 both come
    // down from Menu.
    EXPECT_FALSE(button->IsInteractable()) << "the menu's group is not interactable";
    EXPECT_NEAR(CanvasGroup::StateAt(play->gameObject()).alpha, 0.5f, 1e-6f);
}

TEST_F(UiSceneTest, BadUiFieldsAreLoadErrorsNamingTheField) {
    RegisterUiComponents();
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The second string must occur in the error text: the rejected value for the unknown
    // imageType, the field's name in the other rows.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Image", "sprite": "nope"}]})", "sprite"},
        {R"({"name": "X", "components": [{"type": "Image", "imageType": "Wobbly"}]})", "Wobbly"},
        {R"({"name": "X", "components": [{"type": "Text", "alignment": "Sideways"}]})", "alignment"},
        {R"({"name": "X", "components": [{"type": "RectTransform", "sizeDelta": "big"}]})", "sizeDelta"},
    };
    for (const Case& c : cases) {
        // Kept outside the try, so an exception from FromJson fails the test instead of passing as
        // the expected error.
        const auto prefab = Prefabs::FromJson("UI/Bad", nlohmann::json::parse(c.json));
        try {
            Instantiate(*prefab, &canvasObject->transform());
            ADD_FAILURE() << c.json;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
