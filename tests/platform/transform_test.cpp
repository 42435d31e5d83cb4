// Transforms through the hierarchy: world positions, scales, and turns about world or own axes.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"

using namespace platform;

namespace {

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << "z";
}

class Transforms : public ::testing::Test {
protected:
    Transforms()
        : engine_(backend_.host(), preferencesInMemory(), options()), scene_(engine_.services(), "transforms") {
        parent_ = &scene_.createObject("Parent", nullptr);
        child_ = &scene_.createObject("Child", parent_);
        // The parent sits at (10, 0, 0), turned 90 degrees about y (its +x points to world -z)
        // and scaled by 2.
        parent_->transform().setLocalPosition({10, 0, 0});
        parent_->transform().setLocalRotation(Quaternion::euler({0, 90, 0}));
        parent_->transform().setLocalScale({2, 2, 2});
    }
    static EngineOptions options() {
        EngineOptions o;
        o.echoEvents = false;
        return o;
    }
    HeadlessBackend backend_{1080, 1920};
    Engine engine_;
    Scene scene_;
    GameObject* parent_;
    GameObject* child_;
};

TEST_F(Transforms, AChildsWorldPositionGoesThroughItsParentsScaleRotationAndPosition) {
    child_->transform().setLocalPosition({1, 2, 0});
    expectNear(child_->transform().position(), {10, 4, -2});
    auto& grandchild = scene_.createObject("Grandchild", child_);
    grandchild.transform().setLocalScale({3, 1, 0.5f});
    expectNear(grandchild.transform().lossyScale(), {6, 2, 1});
    expectNear(grandchild.transform().position(), {10, 4, -2});
}

TEST_F(Transforms, SettingTheWorldPositionOfAChildLandsThereAndLeavesTheParent) {
    const Vector3 targets[] = {{0, 0, 0}, {10, 4, -2}, {-3.5f, 7, 12}};
    for (const Vector3& target : targets) {
        child_->transform().setPosition(target);
        expectNear(child_->transform().position(), target);
    }
    expectNear(parent_->transform().position(), {10, 0, 0});
    child_->transform().setPosition({10, 4, -2});
    expectNear(child_->transform().localPosition(), {1, 2, 0});
}

TEST_F(Transforms, TurnsAboutOwnAxesDifferFromTurnsAboutWorldAxes) {
    // The child's own x axis is the world's -z; its own z axis is the world's +x.
    child_->transform().rotate({90, 0, 0}, Space::Self);
    // A turn about its own x takes its forward (own z, world +x) to its own -y, the world's -y.
    expectNear(child_->transform().rotation().rotate({0, 0, 1}), {0, -1, 0});

    GameObject& other = scene_.createObject("Other", parent_);
    other.transform().rotate({90, 0, 0}, Space::World);
    // A turn about the world's x leaves a forward along world +x where it was.
    expectNear(other.transform().rotation().rotate({0, 0, 1}), {1, 0, 0});
    // And takes its up (world +y) to the world's +z.
    expectNear(other.transform().rotation().rotate({0, 1, 0}), {0, 0, 1});
}

TEST_F(Transforms, RepeatedSmallTurnsAddUp) {
    for (int i = 0; i < 90; ++i) child_->transform().rotate({0, 0, 1}, Space::World);
    // Ninety turns of one degree about the world's z take the child's own z (world +x) to world +y.
    expectNear(child_->transform().rotation().rotate({0, 0, 1}), {0, 1, 0});
}

TEST_F(Transforms, AnHourOfTurningEveryFrameKeepsTheObjectsSize) {
    // 60 frames a second for an hour, as a rotator on screen would turn.
    for (int i = 0; i < 60 * 60 * 60; ++i)
        child_->transform().rotate({0.3f, 1.7f, 0.9f}, i % 2 ? Space::Self : Space::World);
    EXPECT_NEAR(child_->transform().rotation().rotate({0, 0, 1}).length(), 1, 1e-3);
}

}  // namespace
