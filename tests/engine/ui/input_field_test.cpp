/*
 * Checks a text input field by clicking it, typing and pressing keys, then reading its value, its
 * label and the events it raised. SetUp builds a box with a label and a placeholder as children,
 * wires them to the field and records each kind of event in its own vector. Type and Key feed the
 * input layer and run frames, so keystrokes reach the field through the normal update. The field
 * has to be focused, by a click or by ActivateInputField, before typed text counts.
 */
#include "engine/ui/input_field.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiSceneTest;

namespace {

class InputFieldTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        GameObject& go = Box("Name", nullptr, {0, 0}, {600, 100});
        // Gives a click on the field something to hit.
        go.AddComponent<Image>();
        GameObject& label = Box("Text", &go, {0, 0}, {580, 90});
        text = &label.AddComponent<Text>();
        GameObject& hint = Box("Placeholder", &go, {0, 0}, {580, 90});
        placeholder = &hint.AddComponent<Text>();
        placeholder->SetText("Your name");
        field = &go.AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->Awake();  // references were set after it woke
        field->onValueChanged.SubscribeForever([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.SubscribeForever([this](const std::string& v) { ended.push_back(v); });
        field->onSubmit.SubscribeForever([this](const std::string& v) { submitted.push_back(v); });
    }
    void TearDown() override {
        // The scene outlives these vectors; closing it ends the edit and would report to them.
        field->onValueChanged.Clear();
        field->onEndEdit.Clear();
        field->onSubmit.Clear();
        UiSceneTest::TearDown();
    }
    // The whole string arrives in one frame, so "abc" raises one change event and not three.
    void Type(const std::string& s) {
        Input::AddText(s);
        Frame();
    }
    // Down and up each get a frame, so a second call with the same key is seen as a new press.
    void Key(KeyCode k) {
        Input::SetKey(k, true);
        Frame();
        Input::SetKey(k, false);
        Frame();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ended, submitted;
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsFocus) {
    Type("abc");
    EXPECT_EQ(field->text(), "");
    Click({540, 960});
    EXPECT_TRUE(field->isFocused());
    Type("abc");
    // The earlier "abc" was dropped and not held back for later, or this would read "abcabc".
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(text->text(), "abc");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    field->ActivateInputField();
    // Each of these letters takes two bytes in UTF-8, so removing a single byte would leave broken
    // text. Three presses empty the field, and the fourth has to do nothing.
    Type("Пёс");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Пё");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->characterLimit = 4;
    field->ActivateInputField();
    // Five syllables of three bytes each: the limit of 4 keeps twelve bytes, so it counts
    // characters, and the overflow is cut off without rejecting the rest.
    Type("안녕하세요");
    EXPECT_EQ(field->text(), "안녕하세");
    Type("x");
    EXPECT_EQ(field->text(), "안녕하세");
    // The limit holds for text set from code as well.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, ControlCharactersAndMarkupAreNotInterpreted) {
    field->ActivateInputField();
    Type("a\tb\nc<b>");
    EXPECT_EQ(field->text(), "abc<b>");
    Frame();
    // If the label parsed markup, it would swallow <b> as a tag and show only "abc".
    EXPECT_FALSE(text->richText);
    EXPECT_EQ(text->layout().lines.size(), 1u);
    EXPECT_EQ(text->layout().lines[0], U"abc<b>");
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsEditing) {
    field->ActivateInputField();
    Type("Hog");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"Hog"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Hog"}));
    Type("more");
    EXPECT_EQ(field->text(), "Hog");
}

TEST_F(InputFieldTest, PressElsewhereEndsEditing) {
    Click({540, 960});
    ASSERT_TRUE(field->isFocused());
    // Outside the field, which spans x 240 to 840 and y 910 to 1010.
    Click({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 1u);
    // The event system has to let go of the field too, not only the field of its focus.
    EXPECT_EQ(scene.Service<EventSystem>().currentSelected(), nullptr);
}

TEST_F(InputFieldTest, CaretShowsWhileFocused) {
    field->ActivateInputField();
    Frame();
    EXPECT_TRUE(text->showCaret);
    // The flag alone draws nothing; the layout also has to hold a caret position.
    EXPECT_TRUE(text->layout().caret.has_value());
    field->DeactivateInputField();
    Frame();
    EXPECT_FALSE(text->showCaret);
}
