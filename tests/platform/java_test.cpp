// The locale bridge resolves class names in the registry of the engine that is alive: each
// engine has its own classes, and an engine that ends takes them along.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/java.h"
#include "support/test_world.h"

using platform::JavaClass;
using platform::JavaClasses;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// What the bridge's default locale reports, or "Error" when a step fails.
std::string reported() {
    try {
        return JavaClass("java.util.Locale").callStaticObject("getDefault").callString("getLanguage");
    } catch (const platform::JavaError&) {
        return "Error";
    }
}

TEST(JavaBridge, TheLatestLiveRegistryAnswersWhicheverEndsFirst) {
    auto first = std::make_unique<JavaClasses>();
    auto second = std::make_unique<JavaClasses>();
    first->installLocale("fr");
    second->installLocale("de");
    EXPECT_EQ(reported(), "Error");
    first->attach();
    second->attach();
    EXPECT_EQ(reported(), "de");
    second.reset();
    EXPECT_EQ(reported(), "fr");
    auto third = std::make_unique<JavaClasses>();
    third->installLocale("ja");
    third->attach();
    // The one attached before it goes first: the latest still answers.
    first.reset();
    EXPECT_EQ(reported(), "ja");
    third->clear();
    EXPECT_EQ(reported(), "Error");
    third.reset();
    EXPECT_EQ(reported(), "Error");
}

TEST(JavaBridge, EachEngineReportsItsOwnLanguageWhileItLives) {
    WorldOptions o;
    o.scene = "ball";
    o.lang = "pt";
    {
        TestWorld world(o);
        EXPECT_EQ(reported(), "pt");
        // A failed step, not a missing class: the object has no such method.
        EXPECT_THROW(JavaClass("java.util.Locale").callStaticObject("getDefault").callString("getCountry"),
                     platform::JavaError);
        world.engine().javaClasses().clear();
        EXPECT_EQ(reported(), "Error");
    }
    o.lang = " pt_BR ";
    TestWorld next(o);
    EXPECT_EQ(reported(), " pt_BR ");
}

}  // namespace
