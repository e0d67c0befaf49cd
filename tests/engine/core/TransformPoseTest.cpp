/*
 * Builds small transform trees, changes them, and checks that the world poses read afterwards
 * equal, float for float, a pose composed from the local values. The parameterized test reads all
 * transforms once so that poses are kept, notes the tip's two stamps, applies one write from the
 * case table, and then reads again, deepest or shallowest first. The separate tests at the end
 * cover long chains, new children and copies, and a child moved away from a destroyed parent. They
 * share the comparison helper, which takes its expected values only from parents and local poses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../CaseNames.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// The world pose composed afresh from the local poses, from the root down: what every read must give,
// to the bit, however much of it was kept from earlier reads.
Transform::WorldPose Composed(const Transform& t)
{
    // Runs from the transform up to its root, so the root is the last element and composing has to
    // walk the vector backwards.
    std::vector<const Transform*> chain;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        chain.push_back(p);
    }
    const Transform* root = chain.back();
    Transform::WorldPose pose{root->localPosition(), root->localRotation(), root->localScale()};
    // Starts one below the root, whose local pose is already in the result. With four elements i
    // takes 2, 1, 0; with a root alone the body does not run and the local pose is the world pose.
    for (size_t i = chain.size() - 1; i-- > 0;) {
        const Transform* c = chain[i];
        // The position has to come first, because it needs the parent's rotation and scale before
        // the next two lines replace them with the child's. For Middle under Root the offset (1.3,
        // 0.9, -0.25) is scaled to (1.95, 0.675, -0.25) before it is turned.
        pose.position = pose.position + pose.rotation * Vec3::Scale(pose.scale, c->localPosition());
        // Normalizing at every level is part of the expected value: the comparison is exact, so
        // doing it once at the end could differ in the last bits.
        pose.rotation = (pose.rotation * c->localRotation()).Normalized();
        pose.scale = Vec3::Scale(pose.scale, c->localScale());
    }
    return pose;
}

void ExpectExactly(Vec3 actual, Vec3 expected, const char* what)
{
    // Plain float equality with no tolerance, so a result that was composed in a different order
    // and rounded differently fails. A NaN fails too, since it equals nothing.
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}

// Every way of reading the world pose gives the freshly composed one, bit for bit.
void ExpectPoseOfLocals(const Transform& t)
{
    // Puts the object's name on failures below, as this helper runs for many transforms in one
    // test.
    SCOPED_TRACE(t.gameObject()->name());
    const Transform::WorldPose fresh = Composed(t);
    const Transform::WorldPose& kept = t.World();
    // Scale and position share one comparison, while the rotation is compared by its four
    // components, so a quaternion with all signs flipped would fail although it turns the same
    // way.
    ExpectExactly(kept.position, fresh.position, "World().position");
    ExpectExactly(kept.scale, fresh.scale, "World().scale");
    EXPECT_EQ(kept.rotation.x, fresh.rotation.x);
    EXPECT_EQ(kept.rotation.y, fresh.rotation.y);
    EXPECT_EQ(kept.rotation.z, fresh.rotation.z);
    EXPECT_EQ(kept.rotation.w, fresh.rotation.w);
    ExpectExactly(t.position(), fresh.position, "position()");
    ExpectExactly(t.lossyScale(), fresh.scale, "lossyScale()");
    // Three different sizes, one of them negative, so that swapped axes or a lost sign change the
    // resulting point.
    const Vec3 local{0.25f, -1.5f, 0.5f};
    ExpectExactly(t.TransformPoint(local), fresh.position + fresh.rotation * Vec3::Scale(fresh.scale, local),
                  "TransformPoint()");
}

// Two trees: Root > Middle > Leaf > Tip, and Other > OtherChild, every level posed, turned and scaled.
struct Trees {
    // Owns the engine in which the objects below are made. The pointers are only borrowed from it
    // and are of use as long as this struct lives.
    tz::TestDriver driver;
    Transform* root = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    Transform* tip = nullptr;
    Transform* other = nullptr;
    Transform* otherChild = nullptr;

    Trees()
    {
        Engine& eng = driver.engine();
        auto make = [&eng](const char* name, Transform* parent, Vec3 position, float degrees, Vec3 scale) {
            // A null parent makes a root. Otherwise the object is created under its parent first,
            // and the three setters then write values relative to that parent.
            GameObject* o = eng.CreateObject(name, parent != nullptr ? parent->gameObject() : nullptr);
            Transform* t = o->transform();
            t->SetLocalPosition(position);
            t->SetLocalEulerAngles({0, 0, degrees});
            t->SetLocalScale(scale);
            return t;
        };
        // The chain mixes uneven and mirrored scales, which multiply on the way down: the tip's x
        // is 1.5 * -1 * 0.3 * 1 = -0.45 and its y is 0.75 * 2 * 0.3 * -1 = -0.45. A level left out
        // of the composing therefore shows.
        root = make("Root", nullptr, {3.1f, -2.7f, 0.5f}, 33.3f, {1.5f, 0.75f, 1});
        middle = make("Middle", root, {1.3f, 0.9f, -0.25f}, -71.7f, {-1, 2, 1});
        leaf = make("Leaf", middle, {0.7f, -0.3f, 1}, 12.9f, {0.3f, 0.3f, 1});
        tip = make("Tip", leaf, {2, 2, 0}, 190.1f, {1, -1, 1});
        other = make("Other", nullptr, {-40.2f, 7.7f, 0}, 101.0f, {2, 2, 1});
        otherChild = make("OtherChild", other, {0.1f, 0.2f, 0}, 5.5f, {1, 1, 1});
    }

    // The order matters to the parameterized test, which picks the tip by its index, 3, and counts
    // on parents standing before their children.
    std::vector<Transform*> All() const { return {root, middle, leaf, tip, other, otherChild}; }
};

// One row of the table: a label and the change to apply. The two flags come last and default to
// true, so a row gives them only when one is false, movesTip first.
struct PoseWriteCase {
    const char* what;
    std::function<void(Trees&)> write;
    // Whether the tip's world pose changes with it, and whether code wrote it or an ancestor.
    bool movesTip = true;
    // Compared with ChangeStamp, while movesTip is compared with PoseStamp; a row with true, false
    // expects the pose to change without counting as a write by code.
    bool codeWrite = true;
};

class TransformPoseTest : public testing::TestWithParam<PoseWriteCase> {};

} // namespace

// Poses are kept between reads and brought up to date after a write anywhere above; whichever
// transform is read first afterwards (the deepest, composing the whole chain, or the shallowest), every
// one reads what composing from the root gives.
TEST_P(TransformPoseTest, KeptPosesMatchComposingAfresh)
{
    // The write changes the trees for good, so both reading orders start from newly built ones.
    for (const bool deepestFirst : {true, false}) {
        SCOPED_TRACE(deepestFirst ? "deepest read first" : "shallowest read first");
        Trees trees;
        // These reads come before the write on purpose: they give the transforms poses to keep, so
        // the write has something to put out of date.
        for (Transform* t : trees.All()) {
            ExpectPoseOfLocals(*t);
        }
        // Both stamps are taken after the first round of reads and before the write, so a
        // difference later on can only come from the write or the reads that follow it.
        const uint64_t poseBefore = trees.tip->PoseStamp();
        const uint64_t codeBefore = trees.tip->ChangeStamp();
        const Vec3 tipBefore = trees.tip->position();

        GetParam().write(trees);

        std::vector<Transform*> order = trees.All();
        if (deepestFirst) {
            // Index 0 is the root and 3 the tip, so the order becomes tip, middle, leaf, root,
            // other, otherChild. The first read then has to bring a whole chain up to date by
            // itself.
            std::swap(order.front(), order[3]); // the tip, then the rest
        }
        for (Transform* t : order) {
            ExpectPoseOfLocals(*t);
        }
        if (GetParam().movesTip) {
            EXPECT_NE(trees.tip->PoseStamp(), poseBefore);
            // A change in x or y is enough. This guards the table itself: a write that left the
            // tip in place would make the pose checks above prove little.
            EXPECT_FALSE(trees.tip->position().x == tipBefore.x && trees.tip->position().y == tipBefore.y)
                << "the write should have moved the tip";
        } else {
            EXPECT_EQ(trees.tip->PoseStamp(), poseBefore);
        }
        if (GetParam().codeWrite) {
            EXPECT_NE(trees.tip->ChangeStamp(), codeBefore);
        } else {
            // The two stamps are independent: in the physics and origin-shift rows the pose stamp
            // has to differ while this one stands still.
            EXPECT_EQ(trees.tip->ChangeStamp(), codeBefore);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, TransformPoseTest,
    testing::Values(PoseWriteCase{"root moved",
                                  [](Trees& s) {
                                      s.root->SetLocalPosition({9, 9, 0});
                                  }},
                    PoseWriteCase{"middle turned",
                                  [](Trees& s) {
                                      s.middle->SetLocalEulerAngles({0, 0, 44});
                                  }},
                    PoseWriteCase{"middle scaled",
                                  [](Trees& s) {
                                      s.middle->SetLocalScale({3, 0.5f, 1});
                                  }},
                    PoseWriteCase{"leaf placed in world space",
                                  [](Trees& s) {
                                      // Takes a world position, so the leaf's local position has
                                      // to be derived from Middle's world pose. The check then
                                      // composes from that derived value and must meet the kept
                                      // pose exactly.
                                      s.leaf->SetPosition({-5, 6, 1});
                                  }},
                    PoseWriteCase{"root, then middle, then root again before any read",
                                  [](Trees& s) {
                                      // Three writes with no read between them: the later ones
                                      // reach transforms that are already out of date, and none
                                      // may get lost because of that.
                                      s.root->SetLocalPosition({1, 1, 0});
                                      s.middle->SetLocalEulerAngles({0, 0, 10});
                                      s.root->SetLocalEulerAngles({0, 0, -20});
                                  }},
                    PoseWriteCase{"leaf read between two writes above it",
                                  [](Trees& s) {
                                      // Only the leaf is read between the writes, not the tip, so
                                      // the levels of the chain may be out of date by different
                                      // amounts when the second write arrives.
                                      s.root->SetLocalPosition({1, 1, 0});
                                      (void)s.leaf->position();
                                      s.middle->SetLocalScale({2, 2, 1});
                                  }},
                    PoseWriteCase{"middle moved under the other tree, keeping its world pose",
                                  [](Trees& s) {
                                      s.middle->SetParent(s.otherChild);
                                      // The reparenting alone leaves the tip about where it was.
                                      // Moving Other from (-40.2, 7.7) to the origin carries it
                                      // along by (40.2, -7.7), which shows that the new ancestor
                                      // is followed.
                                      s.other->SetLocalPosition({0, 0, 0});
                                  }},
                    PoseWriteCase{"leaf moved under the other tree, keeping its local pose",
                                  [](Trees& s) { s.leaf->SetParent(s.otherChild, false); }},
                    PoseWriteCase{"middle made a root, then the old root moved",
                                  [](Trees& s) {
                                      // With false the local values stay as they are, so Middle's
                                      // local position (1.3, 0.9, -0.25) becomes its world
                                      // position. The later move of Root must no longer reach it.
                                      s.middle->SetParent(nullptr, false);
                                      s.root->SetLocalPosition({50, 50, 0});
                                  }},
                    PoseWriteCase{"physics write-back of the middle",
                                  [](Trees& s) {
                                      s.middle->SetWorldPoseFromPhysics({12, -4}, 77);
                                  },
                                  true, false},
                    PoseWriteCase{"the whole world shifted",
                                  [](Trees& s) {
                                      s.driver.engine().ShiftOrigin({-100, 25});
                                  },
                                  true, false},
                    PoseWriteCase{"middle moved while inactive",
                                  [](Trees& s) {
                                      s.middle->gameObject()->SetActive(false);
                                      // Written between switching off and on again: an inactive
                                      // object's pose has to go out of date like an active one's.
                                      s.middle->SetLocalPosition({-3, 3, 0});
                                      s.middle->gameObject()->SetActive(true);
                                  }},
                    PoseWriteCase{"the other tree moved",
                                  [](Trees& s) {
                                      // Other is not an ancestor of the tip, so neither of the
                                      // tip's stamps may change.
                                      s.other->SetLocalPosition({1, 2, 3});
                                  },
                                  false, false},
                    PoseWriteCase{"tip moved to another sibling index under a new sibling",
                                  [](Trees& s) {
                                      s.driver.engine().CreateObject("Sibling", s.leaf->gameObject());
                                      // Sibling order is no part of a pose, so moving last and
                                      // back to index 0 has to leave both stamps alone.
                                      s.tip->SetAsLastSibling();
                                      s.tip->SetSiblingIndex(0);
                                  },
                                  false, false}),
    engine_test::CaseNamed{});

// A chain deeper than the composing walk keeps on its stack, written at the root and in the middle.
TEST(TransformPoseDeepTest, DeepChainsComposeLikeShallowOnes)
{
    tz::TestDriver driver;
    std::vector<Transform*> chain;
    GameObject* parent = nullptr;
    for (int i = 0; i < 80; ++i) {
        GameObject* o = driver.engine().CreateObject("Level", parent);
        o->transform()->SetLocalPosition({0.5f, 0.1f * static_cast<float>(i % 7), 0});
        o->transform()->SetLocalEulerAngles({0, 0, 7.3f});
        // Kept close to 1 so that 80 levels stay in a moderate range: 1.01 to the 80th is about
        // 2.2 and 0.99 to the 80th about 0.45.
        o->transform()->SetLocalScale({1.01f, 0.99f, 1});
        chain.push_back(o->transform());
        parent = o;
    }
    ExpectPoseOfLocals(*chain.back());
    chain.front()->SetLocalEulerAngles({0, 0, 20});
    ExpectPoseOfLocals(*chain.back());
    chain[40]->SetLocalPosition({1, 1, 0});
    // Reads level 60 after a write at level 40, which leaves the levels below 60 to be brought up
    // to date by the loop that follows.
    ExpectPoseOfLocals(*chain[60]);
    for (const Transform* t : chain) {
        ExpectPoseOfLocals(*t);
    }
}

// Objects made under a parent, and copies of a tree, start from the right world pose, also when the
// parent's own pose is out of date at the time.
TEST(TransformPoseDeepTest, NewChildrenAndCopiesStartAtTheirWorldPose)
{
    Trees trees;
    ExpectPoseOfLocals(*trees.tip);
    // Puts the leaf's pose out of date without reading it, so Fresh is created under a parent
    // whose kept pose is no longer right.
    trees.root->SetLocalPosition({-8, 2, 0});
    GameObject* fresh = trees.driver.engine().CreateObject("Fresh", trees.leaf->gameObject());
    fresh->transform()->SetLocalPosition({1, 0, 0});
    ExpectPoseOfLocals(*fresh->transform());
    GameObject* copy =
        trees.driver.engine().Instantiate(*trees.middle->gameObject(), trees.other->gameObject());
    ASSERT_NE(copy, nullptr);
    // The path is relative to the copy of Middle, so it starts at Leaf. The tip was not read again
    // after the root moved, so its pose was not known to be current when it was copied.
    const Transform* copiedTip = copy->transform()->Find("Leaf/Tip");
    ASSERT_NE(copiedTip, nullptr);
    ExpectPoseOfLocals(*copiedTip);
    // Turns only the tree that holds the copy: the copied tip has to follow, while the original
    // tip, under Root, still has to match its own locals.
    trees.other->SetLocalEulerAngles({0, 0, 90});
    ExpectPoseOfLocals(*copiedTip);
    ExpectPoseOfLocals(*trees.tip);
}

// A child taken out from under a parent marked for destruction keeps a pose of its own after the flush
// frees the parent, and follows its new parent from then on.
TEST(TransformPoseDeepTest, ChildRescuedFromADestroyedParentKeepsItsPose)
{
    Trees trees;
    ExpectPoseOfLocals(*trees.tip);
    const Vec3 before = trees.tip->position();
    trees.driver.engine().Destroy(trees.middle->gameObject());
    // Has to happen before the step: Destroy only marks Middle, and the leaf must be out from
    // under it by the time the marked objects are freed.
    trees.leaf->SetParent(trees.otherChild);
    trees.driver.Step(1);
    ExpectPoseOfLocals(*trees.tip);
    // A tolerance is needed here, because the leaf's local values were worked out anew under the
    // other tree to keep its place, and composing them again rounds differently.
    EXPECT_NEAR(trees.tip->position().x, before.x, 1e-4f);
    EXPECT_NEAR(trees.tip->position().y, before.y, 1e-4f);
    trees.other->SetLocalPosition({3, 3, 0});
    ExpectPoseOfLocals(*trees.tip);
}
