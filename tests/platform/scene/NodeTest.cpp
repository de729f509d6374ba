/*
 * Pins down how the scene tree behaves: sibling order, drawing order, coordinate conversion,
 * entering and leaving the stage, and the lifetime of nodes with their schedules and actions.
 * Nodes that write their events to a shared journal make the order of calls visible, and stepping
 * the director frame by frame drives updates and drawing. Many tests depend on whether a node is
 * on stage, that is, under the running scene, because that decides if its schedules and actions
 * advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/DirectorFixture.h"
#include "platform/action/ActionManager.h"
#include "platform/action/MoveActions.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Records its stage events and draws into a shared journal.
class JournalNode : public Node {
public:
    // The node keeps a bare pointer to the journal, so the vector must outlive every event the
    // node may still receive.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name) {
        auto* node = createWithInit<JournalNode>();
        node->journal_ = journal;
        node->name_ = name;
        return node;
    }
    // Writes its line before calling the base, which passes the event on to the children. That way
    // a parent's entry stands before those of its subtree; onExit() does the same.
    void onEnter() override {
        journal_->push_back("enter " + name_);
        Node::onEnter();
    }
    void onExit() override {
        journal_->push_back("exit " + name_);
        Node::onExit();
    }
    void draw(RenderContext&, const AffineTransform& nodeToPixels) override {
        journal_->push_back("draw " + name_);
        // Kept so that a test can map points with the transform the node was really drawn with.
        lastNodeToPixels = nodeToPixels;
    }
    void update(float) override { journal_->push_back("update " + name_); }

    AffineTransform lastNodeToPixels;

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

// Tags in the order the parent stores its children, which is the order the sorting tests compare.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const RefPtr<Node>& child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Allows for rounding in the float arithmetic of scales and rotations.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

class NodeTest : public testing_support::DirectorFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(NodeTest, ChildrenSortByZOrderWithTiesInOrderOfArrival) {
    Node* parent = Node::create();
    const int zOrders[] = {3, -1, 3, 0, -1, 0};
    for (int tag = 0; tag < 6; ++tag) {
        parent->addChild(Node::create(), zOrders[tag], tag);
    }
    // Tags are the order of arrival: depth -1 holds 1 and 4, depth 0 holds 3 and 5, depth 3 holds
    // 0 and 2.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 3, 5, 0, 2}));

    // Reordering gives a new arrival: same z-order, now last among its equals.
    parent->reorderChild(parent->getChildByTag(1), -1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 1, 3, 5, 0, 2}));
    // Setting the depth on the child itself must re-sort its parent too, not just store the
    // number.
    parent->getChildByTag(0)->setZOrder(-7);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{0, 4, 1, 3, 5, 2}));
    EXPECT_EQ(parent->getChildByTag(0)->getZOrder(), -7);
}

TEST_F(NodeTest, ManyEqualZOrdersStayInArrivalOrderThroughReorders) {
    // The battle re-orders every unit every frame; equal depths must keep a stable order.
    Node* parent = Node::create();
    for (int tag = 0; tag < 50; ++tag) {
        parent->addChild(Node::create(), 100, tag);
    }
    // Each call moves one child behind its equals: after tag 0 the order is 1..49, 0. Once all
    // fifty have moved, the original order is back.
    for (int tag = 0; tag < 50; ++tag) {
        parent->reorderChild(parent->getChildByTag(tag), 100);
    }
    std::vector<int> expected;
    for (int tag = 0; tag < 50; ++tag) {
        expected.push_back(tag);
    }
    EXPECT_EQ(tagsOf(parent), expected);
}

TEST_F(NodeTest, ReorderingChildrenAtOnceGivesTheOrderOfReorderingThemOneByOne) {
    // Frames of units moving up and down among fixed children: each frame re-orders every unit
    // (some to equal depths, one twice, one that has left the parent), once child by child and
    // once in one call; the orders must agree frame after frame.
    Node* oneByOne = Node::create();
    Node* atOnce = Node::create();
    // Never added to either parent. It stands for a unit that has left while its depth is still in
    // the list.
    Node* stranger = Node::create();
    for (Node* parent : {oneByOne, atOnce}) {
        parent->addChild(Node::create(), 3, 100);     // fixed, below the units
        // Unit depths range from 99980 to 100003, so units pass from one side of this child to the
        // other.
        parent->addChild(Node::create(), 99990, 101); // fixed, among them
        for (int tag = 0; tag < 12; ++tag) {
            parent->addChild(Node::create(), 100000, tag);
        }
        parent->addChild(Node::create(), 1 << 30, 102); // fixed, above them
    }
    // A fixed seed gives the same depths on every run, so a failure can be repeated. The
    // arithmetic is unsigned, so overflow wraps in a defined way.
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 24);
    };
    for (int frame = 0; frame < 40; ++frame) {
        std::vector<Node::ChildDepth> depths;
        std::vector<std::pair<int, int>> plan; // tag, z
        for (int tag = 0; tag < 12; ++tag) {
            // Depths are drawn once into a plan and then given to both parents; calling next() for
            // each parent would give them different values.
            plan.push_back({tag, 99980 + next()});
        }
        // Tag 3 is now in the plan twice. The later entry has to win and, being the latest arrival
        // at 99990, put the child behind the fixed one with tag 101.
        plan.push_back({3, 99990}); // again, level with a fixed child
        for (const auto& [tag, z] : plan) {
            // The two parents hold different nodes under the same tags, so each child is looked up
            // in its own parent and the results are compared by tag.
            oneByOne->reorderChild(oneByOne->getChildByTag(tag), z);
            depths.push_back({atOnce->getChildByTag(tag), z});
        }
        depths.push_back({stranger, 5});
        atOnce->reorderChildren(depths);
        ASSERT_EQ(tagsOf(atOnce), tagsOf(oneByOne)) << "frame " << frame;
        // Equal order doesn't prove equal depths: a wrong stored depth might not show until a
        // later frame re-sorts.
        for (std::size_t i = 0; i < atOnce->getChildrenCount(); ++i) {
            ASSERT_EQ(atOnce->getChildren()[i]->getZOrder(),
                      oneByOne->getChildren()[i]->getZOrder());
        }
    }
    // The entry for a node that isn't a child must change nothing, neither its parent nor its
    // depth.
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(stranger->getZOrder(), 0);
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisibleSubtrees) {
    JournalNode* root = JournalNode::create(&journal, "root");
    root->addChild(JournalNode::create(&journal, "z1"), 1);
    root->addChild(JournalNode::create(&journal, "z-1"), -1);
    root->addChild(JournalNode::create(&journal, "z0"), 0);
    root->addChild(JournalNode::create(&journal, "z-2"), -2);
    JournalNode* hidden = JournalNode::create(&journal, "hidden");
    hidden->addChild(JournalNode::create(&journal, "under hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);

    // JournalNode's draw() ignores the context, so a default one without a renderer is enough
    // here.
    RenderContext context;
    root->visit(context, AffineTransform::identity());
    // Children below zero come before the parent's own drawing, the rest after it. Sorting shows
    // as well, since z-1 was added before z-2. The child under the hidden node is itself visible,
    // yet it is skipped with its parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw z-2", "draw z-1", "draw root", "draw z0",
                                                 "draw z1"}));
}

TEST_F(NodeTest, TheDirectorDrawsInWindowPixelsWithYDown) {
    // The frame size and the recording renderer's size are set to the same value, twice the 960 x
    // 640 design area.
    Director::getInstance()->setFrameSize(1920, 1280);
    renderer().setPixelSize(Size(1920, 1280));
    Scene* scene = runEmptyScene();
    JournalNode* node = JournalNode::create(&journal, "node");
    node->setPosition(100, 50);
    scene->addChild(node);
    stepFrames(1);
    // The node's origin is at design (100, 50): x doubles to 200, and y becomes 1280 - 2 * 50 =
    // 1180. Ten points up and right move it by +20 and -20 pixels.
    expectNear(node->lastNodeToPixels.apply(Point(0, 0)), Point(200, 1180));
    expectNear(node->lastNodeToPixels.apply(Point(10, 10)), Point(220, 1160));
    EXPECT_EQ(renderer().totals().framesEnded, 1);
}

struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    Size size;
    float scaleX, scaleY;
    float rotation;
    Point local;         // a point in the node
    Point expectedWorld; // where it lands in the parent
};

// Takes the director fixture from NodeTest and adds the table's row as the parameter.
class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsToTheParentAndBack) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    // The node has no parent yet, so its world space is the space its position is given in, and
    // expectedWorld can be compared directly.
    expectNear(node->convertToWorldSpace(c.local), c.expectedWorld);
    expectNear(node->convertToNodeSpace(c.expectedWorld), c.local);

    // Under a moved, scaled and rotated parent the round trip still holds.
    Node* parent = Node::create();
    parent->setPosition(300, -20);
    parent->setScale(0.5f);
    parent->setRotation(-30);
    parent->addChild(node);
    const Point world(123.5f, 456.25f);
    expectNear(node->convertToWorldSpace(node->convertToNodeSpace(world)), world);
    // Taking the parent's transform out again must give the same point as before: the node's own
    // placement doesn't depend on what it hangs under.
    expectNear(parent->convertToNodeSpace(node->convertToWorldSpace(c.local)), c.expectedWorld);
}

// Points are taken relative to the anchor, scaled, rotated and then moved to the position. In
// ScaledAboutTheAnchor the anchor is (20, 10), so the corner (40, 20) becomes (20, 10), then (40,
// 30) after scaling, then (140, 130). The names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"Plain", {10, 20}, {0, 0}, {40, 20}, 1, 1, 0, {5, 5}, {15, 25}},
        TransformCase{
            "CentredAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}},
        TransformCase{"ScaledAboutTheAnchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      {40, 20},
                      2,
                      3,
                      0,
                      {40, 20},
                      {140, 130}},
        // Clockwise: the anchor-relative corner (20, 10) turns to (10, -20).
        TransformCase{
            "RotatedClockwise", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {40, 20}, {110, 80}},
        TransformCase{"ScaledThenRotated", {0, 0}, {0, 0}, {10, 10}, 2, 1, 180, {1, 1}, {-2, -1}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST_F(NodeTest, AnchorRelativeConversionsAndBoundingBox) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(90);
    // These variants measure from the anchor, so their (0, 0) is the node's position whatever the
    // rotation.
    expectNear(node->convertToWorldSpaceAR(Point(0, 0)), Point(100, 100));
    expectNear(node->convertToNodeSpaceAR(Point(100, 100)), Point(0, 0));
    // A quarter turn swaps the sides of the 40 x 20 node around (100, 100), giving 90..110 by
    // 80..120.
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3);
    EXPECT_NEAR(box.origin.y, 80, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheirAnchorAndFillTheDesignArea) {
    Layer* layer = Layer::create();
    // If the anchor counted, the layer's origin would land at 10 - 960 * 0.5 * 2 = -950 instead of
    // 10. The scale still applies: (5, 5) lands at (10 + 10, 20 + 10).
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    layer->setScale(2);
    EXPECT_EQ(layer->getContentSize(), Size(960, 640));
    expectNear(layer->convertToWorldSpace(Point(0, 0)), Point(10, 20));
    expectNear(layer->convertToWorldSpace(Point(5, 5)), Point(20, 30));
    Scene* scene = Scene::create();
    scene->setAnchorPoint(Point(1, 1));
    EXPECT_EQ(scene->getContentSize(), Size(960, 640));
    expectNear(scene->convertToWorldSpace(Point(0, 0)), Point(0, 0));
}

TEST_F(NodeTest, AddingToTheStageEntersTheSubtreeParentFirstAndRemovingExitsIt) {
    Scene* scene = runEmptyScene();
    JournalNode* parent = JournalNode::create(&journal, "parent");
    JournalNode* child = JournalNode::create(&journal, "child");
    parent->addChild(child);
    // The parent isn't on stage yet, so adding a child to it enters nothing.
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(child->isRunning());
    journal.clear();
    // Leaving runs in the same order as entering, the parent first and then its child.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child"}));
    EXPECT_FALSE(child->isRunning());
}

// A child's onEnter that changes its siblings: the new one is entered once, the removed one
// never, and nothing is entered twice.
class MeddlingNode : public Node {
public:
    std::vector<std::string>* journal = nullptr;
    void onEnter() override {
        Node::onEnter();
        Node* parent = getParent();
        // The tags match the test below: 3 is a sibling whose turn to enter hasn't come, 4 is new.
        // Both changes happen while the parent is still entering its children.
        parent->removeChildByTag(3);
        parent->addChild(JournalNode::create(journal, "added"), 0, 4);
    }
};

TEST_F(NodeTest, ChildrenChangedDuringOnEnterAreEnteredExactlyOnce) {
    Scene* scene = runEmptyScene();
    Node* parent = Node::create();
    parent->addChild(JournalNode::create(&journal, "first"), 0, 1);
    auto* meddler = createWithInit<MeddlingNode>();
    // Set before the parent goes on stage, because onEnter() hands this pointer to a node that
    // writes through it.
    meddler->journal = &journal;
    parent->addChild(meddler, 0, 2);
    parent->addChild(JournalNode::create(&journal, "removed"), 0, 3);
    scene->addChild(parent);
    // "removed" is gone before its turn, and "added" appears once although it joined midway. The
    // meddler itself writes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "enter added"}));
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 2, 4}));
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndSchedulesForGood) {
    Scene* scene = runEmptyScene();
    JournalNode* parent = JournalNode::create(&journal, "parent");
    JournalNode* child = JournalNode::create(&journal, "child");
    parent->addChild(child);
    scene->addChild(parent);
    // Holds a reference of its own, since removal drops the scene's and the subtree is needed
    // again afterwards.
    RefPtr<Node> keep(parent);
    int ticks = 0;
    // One of each kind of work a node can have: the per-frame update, a named schedule and an
    // action. All three are on the child, to show that cleanup reaches below the removed node.
    child->scheduleUpdate();
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1, Point(60, 0)));
    stepFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);

    parent->removeFromParentAndCleanup(true);
    // Emptied after the removal, so the final count sees just what happens once the subtree is
    // back on stage.
    journal.clear();
    scene->addChild(parent); // back on stage: nothing left to resume
    stepFrames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update child"), 0);
}

TEST_F(NodeTest, RemovingWithoutCleanupPausesAndReAddingResumes) {
    Scene* scene = runEmptyScene();
    JournalNode* node = JournalNode::create(&journal, "node");
    scene->addChild(node);
    RefPtr<Node> keep(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1, Point(60, 0)));
    // Thirty frames move the node 30 of its 60 points, so a frame is 1/60 of a second.
    stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    node->removeFromParentAndCleanup(false);
    // These frames pass while the node is off stage: neither the ticks nor the action may advance.
    stepFrames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    scene->addChild(node);
    // The action picks up at its halfway point, without jumping ahead for the time away or
    // starting over, and ends at 60.
    stepFrames(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(NodeTest, SchedulesMadeOffStageWaitForTheStage) {
    Scene* scene = runEmptyScene();
    JournalNode* node = JournalNode::create(&journal, "node");
    RefPtr<Node> keep(node);
    node->scheduleUpdate();
    stepFrames(3);
    EXPECT_TRUE(journal.empty());
    scene->addChild(node);
    // Drops the node's "enter" line, leaving the frames alone to be compared.
    journal.clear();
    stepFrames(2);
    // Within a frame the update comes before the drawing.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update node", "draw node", "update node", "draw node"}));
}

TEST_F(NodeTest, ADestroyedNodeLeavesNoScheduleBehind) {
    Scene* scene = runEmptyScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule([](float) {}, "tick");
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Shows that the schedule was there at first; without this the checks for its absence below
    // could pass for nothing.
    ASSERT_TRUE(scheduler->isScheduled(node, "tick"));
    // Off the stage without cleanup, then dropped: the destructor must unschedule.
    scene->removeChild(node, false);
    // Gives up the pool's reference, the last one after the removal, so the node is destroyed
    // here.
    AutoreleasePool::shared().drain();
    // The node is gone by now. Its address serves as a key to look up and must not be
    // dereferenced.
    EXPECT_FALSE(scheduler->isScheduled(node, "tick"));
    EXPECT_FALSE(scheduler->isUpdateScheduled(node));
    stepFrames(2); // would touch the freed node otherwise (caught by the sanitizer build)
}

TEST_F(NodeTest, RemovingASubtreeFreesEveryNode) {
    Scene* scene = runEmptyScene();
    // Lets a frame pass before the baseline, so that temporary objects from starting the scene
    // don't blur the count.
    stepFrames(1);
    const std::size_t before = Ref::liveObjectCount();
    Node* parent = Node::create();
    for (int i = 0; i < 5; ++i) {
        Node* child = Node::create();
        child->addChild(Node::create());
        // Scheduled children must be freed as well, so a schedule may not keep its node alive
        // after the removal.
        child->scheduleUpdate();
        parent->addChild(child);
    }
    parent->setUserObject(Node::create());
    scene->addChild(parent);
    stepFrames(1);
    // Twelve objects: the parent, five children, five grandchildren and the user object.
    EXPECT_EQ(Ref::liveObjectCount(), before + 12);
    parent->removeFromParent();
    // The count is taken after another frame rather than straight after the removal, while pooled
    // references may still be pending.
    stepFrames(1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(NodeTest, BadTreeOperationsAreReportedAndIgnored) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The child already belongs to parent, so it must stay there and not move to the new node.
    Node::create()->addChild(child);
    parent->addChild(parent);
    parent->addChild(nullptr);
    // One message for each of the three bad calls, in call order. The assertions are captured as
    // text, so the test runs on and can check that the tree is unchanged.
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"addChild: the child already has a parent",
                                        "addChild: a node cannot be its own child",
                                        "addChild needs a child"}));
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

} // namespace
