#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A name field in the screen's middle with a label, a placeholder and a limit of five characters.
class InputFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        GameObject* o = f.AddRect("Name", nullptr, {0, 0}, {200, 40});
        o->AddComponent<Image>();
        field = o->AddComponent<InputField>();
        label = f.AddRect("Text", o, {0, 0}, {200, 40})->AddComponent<Text>();
        auto* hint = f.AddRect("Placeholder", o, {0, 0}, {200, 40})->AddComponent<Text>();
        hint->SetText("Your name");
        field->textComponent = label;
        field->placeholder = hint;
        field->SetCharacterLimit(5);
        field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
        f.driver.Step();
    }

    std::shared_ptr<OnScreenKeyboard> Keyboard()
    {
        return f.engine().Service<InputSystem>().ActiveKeyboard();
    }

    uitest::UiFixture f;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapOpensTheKeyboardAndTypingKeepsTheLimit)
{
    field->SetText("Alexander");
    EXPECT_EQ(field->text(), "Alexa");
    field->SetText("Al");

    f.pointer.Tap({400, 300});
    f.RunScript();
    auto keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard, field->keyboard());
    EXPECT_EQ(keyboard->text(), "Al");
    EXPECT_EQ(keyboard->placeholder(), "Your name");
    EXPECT_EQ(keyboard->characterLimit(), 5);
    EXPECT_FALSE(keyboard->options().multiline);
    EXPECT_TRUE(field->isFocused());

    keyboard->SetText("Zoë<b>");
    f.driver.Step();
    EXPECT_EQ(field->text(), "Zoë<b") << "the limit counts characters, not bytes";
    EXPECT_EQ(label->text(), "Zoë<b");
    EXPECT_FALSE(label->supportRichText()) << "typed text shows literally";

    keyboard->Close(KeyboardStatus::Done);
    f.driver.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë<b"});
}

TEST_F(InputFieldTest, CancellingPutsTheEarlierTextBackAndThePlaceholderShowsWhenEmpty)
{
    GameObject* placeholder = field->placeholder->gameObject();
    EXPECT_TRUE(placeholder->activeSelf());
    field->ActivateInputField();
    auto keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr);
    keyboard->SetText("Bob");
    f.driver.Step();
    EXPECT_FALSE(placeholder->activeSelf());

    keyboard->Close(KeyboardStatus::Cancelled);
    f.driver.Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, ANonInteractableFieldOpensNoKeyboard)
{
    field->SetInteractable(false);
    f.pointer.Tap({400, 300});
    f.RunScript();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Keyboard(), nullptr);
}

} // namespace
