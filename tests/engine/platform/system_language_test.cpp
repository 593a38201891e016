/*
 * Checks how locale strings and short codes become a Language, which environment value decides,
 * and how an override takes precedence in Get. The override lasts for the whole process, so the
 * test that sets it also clears it.
 */
#include "engine/platform/system_language.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SystemLanguage, ParsesCodesAndLocales) {
    struct Case {
        const char* text;
        Language expected;
    };
    // Japanese and Korean are accepted both as locale codes and as the short codes JP and KO. "C"
    // and "POSIX" name no language, and French is not supported, so all three give Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", Language::English},
        {"ru_RU.UTF-8", Language::Russian},
        {"ja_JP.UTF-8", Language::Japanese},
        {"JP", Language::Japanese},
        {"de_DE@euro", Language::German},
        {"pt-BR", Language::Portuguese},
        {"ko_KR.UTF-8", Language::Korean},
        {"KO", Language::Korean},
        {"EN", Language::English},
        {"C", Language::Unknown},
        {"POSIX", Language::Unknown},
        {"fr_FR.UTF-8", Language::Unknown},
        {"", Language::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguage::Parse(c.text), c.expected) << c.text;
}

TEST(SystemLanguage, EnvironmentPrecedenceIsLcAllThenMessagesThenLang) {
    EXPECT_EQ(SystemLanguage::FromEnvironment("de_DE", "ru_RU", "ja_JP"), Language::German);
    // An empty value is skipped like an unset one, so the next variable decides.
    EXPECT_EQ(SystemLanguage::FromEnvironment("", "ru_RU", "ja_JP"), Language::Russian);
    EXPECT_EQ(SystemLanguage::FromEnvironment(nullptr, nullptr, "ja_JP"), Language::Japanese);
    EXPECT_EQ(SystemLanguage::FromEnvironment(nullptr, nullptr, nullptr), Language::Unknown);
}

TEST(SystemLanguage, OverrideWinsUntilCleared) {
    ASSERT_TRUE(SystemLanguage::SetOverride("KO"));
    EXPECT_EQ(SystemLanguage::Get(), Language::Korean);
    EXPECT_FALSE(SystemLanguage::SetOverride("xx"));
    EXPECT_EQ(SystemLanguage::Get(), Language::Korean) << "a bad code keeps the previous override";
    ASSERT_TRUE(SystemLanguage::SetOverride(""));
    // The expected value is computed from the same variables, so the test holds under whatever
    // locale it runs.
    EXPECT_EQ(SystemLanguage::Get(),
              SystemLanguage::FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

TEST(SystemLanguage, CodesMatchTheTextTables) {
    EXPECT_EQ(SystemLanguage::Code(Language::Japanese), "JP");
    EXPECT_EQ(SystemLanguage::Code(Language::Korean), "KO");
    EXPECT_EQ(SystemLanguage::Code(Language::Unknown), "");
}
