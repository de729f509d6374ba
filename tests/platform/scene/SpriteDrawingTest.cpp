/*
 * Draws sprites into a software frame and probes single points to check where a picture lands, how
 * it is tinted and faded, and which part of a texture it shows. Most pictures are built in memory,
 * many as four coloured quadrants, so that one pixel reveals position, rotation and mirroring at
 * once. Texture rows count from the top while design points count upwards, which the expected
 * colours take into account. Fades are checked both through the values a node reports as displayed
 * and through the drawn result. The last group goes through the shared sprite frame cache, which
 * its fixture empties after each test.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"
#include "support/TempDir.h"

namespace {

using namespace platform;
using namespace drawing_test;

// Made only when its picture loads, as game sprites that need theirs are.
class PictureOnlySprite : public Sprite {
public:
    // Returns null when the picture does not load. The sprite joins the pool only after loading
    // has succeeded, so on failure it is still owned here and can be deleted directly; deleting an
    // object already in the pool would release it twice.
    static PictureOnlySprite* create(const std::string& file) {
        auto* sprite = new PictureOnlySprite();
        if (!sprite->initWithFile(file)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }
};

// Sets up a fresh stage for every test; objects a test leaves in the pool are released in
// TearDown, before the stage and its renderer are destroyed.
class SpriteDrawingTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // A 40 x 40 picture of four 20 x 20 quadrants, at design point (200, 200).
    Sprite* quadrantSprite() {
        // The picture covers 180..220 both ways once placed. Row 0 is at the top, so the red
        // top-left quadrant takes in design points such as (190, 210).
        Texture* texture =
            makeTexture(40, 40, [](int x, int y) { return quadrants(x, y, 40, 40); });
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(Point(200, 200));
        return sprite;
    }

    Stage stage;
};

// One change to a fresh quadrant sprite and a single point that tells whether it took effect.
struct TransformCase {
    const char* name;
    std::function<void(Sprite*)> setUp;
    Point probe;    // a design point
    Color4B expect; // the colour that must land there
};

TEST_F(SpriteDrawingTest, LandsWhereItsTransformSays) {
    // Offsets from the centre (200, 200) give the colours. A clockwise quarter turn takes (-10,
    // 10) to (10, 10), so red shows at (210, 210). At scale 2 the picture spans 160..240, and
    // (165, 235) is 5 points inside its corner. With the anchor at (0, 0) it spans 200..240 and
    // red fills x 200..220, y 220..240. A 20-wide texture rect spans 190..210, so 195 is inside
    // and 185 outside.
    const TransformCase cases[] = {
        {"plain: top-left quadrant above-left of centre", [](Sprite*) {}, {190, 210}, kRed},
        {"plain: bottom-right quadrant", [](Sprite*) {}, {210, 190}, kWhite},
        {"outside the picture", [](Sprite*) {}, {225, 200}, kBlack},
        {"rotated 90 clockwise: top-left goes top-right",
         [](Sprite* s) { s->setRotation(90); },
         {210, 210},
         kRed},
        {"rotated 90 clockwise: top-right goes bottom-right",
         [](Sprite* s) { s->setRotation(90); },
         {210, 190},
         kGreen},
        {"scaled 2: the quadrant reaches 40 points out",
         [](Sprite* s) { s->setScale(2); },
         {165, 235},
         kRed},
        {"scaled x -1 mirrors", [](Sprite* s) { s->setScaleX(-1); }, {190, 210}, kGreen},
        {"flipped x", [](Sprite* s) { s->setFlipX(true); }, {190, 210}, kGreen},
        {"flipped y", [](Sprite* s) { s->setFlipY(true); }, {190, 210}, kBlue},
        {"flipped both",
         [](Sprite* s) { s->setFlipX(true), s->setFlipY(true); },
         {190, 210},
         kWhite},
        {"anchor (0, 0): the position is the lower-left corner",
         [](Sprite* s) { s->setAnchorPoint(Point(0, 0)); },
         {205, 235},
         kRed},
        {"texture rect: only the right half, 20 wide",
         [](Sprite* s) { s->setTextureRect(Rect(20, 0, 20, 40)); },
         {195, 210},
         kGreen},
        {"texture rect: nothing drawn beyond its width",
         [](Sprite* s) { s->setTextureRect(Rect(20, 0, 20, 40)); },
         {185, 210},
         kBlack},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite per case keeps one case's rotation or flip from reaching the next.
        Sprite* sprite = quadrantSprite();
        c.setUp(sprite);
        stage.draw(sprite);
        Color4B got = stage.at(c.probe);
        EXPECT_TRUE(near(got, c.expect)) << describe(got);
    }
}

TEST_F(SpriteDrawingTest, FollowsItsParentsTransform) {
    Node* parent = Node::create();
    parent->setPosition(Point(100, 50));
    parent->setScale(2);
    parent->setRotation(180);
    Sprite* sprite = quadrantSprite();
    // Replaces the position given by quadrantSprite, since a child's position is counted in its
    // parent's coordinates.
    sprite->setPosition(Point(-100, -100));
    parent->addChild(sprite);
    // (-100, -100) doubled and turned half round is (200, 200), then moved by (100, 50): the
    // picture is centred on (300, 250), upside down and 80 points wide.
    stage.draw(parent);
    // Half a turn sends each quadrant to the opposite corner. Red, at (-10, 10) in the sprite, is
    // doubled and turned to (20, -20), so it fills x 300..340, y 210..250; its probe and the white
    // one lie 5 points inside the outer corners.
    const std::pair<Point, Color4B> probes[] = {
        {{335, 215}, kRed}, {{265, 285}, kWhite}, {{320, 270}, kBlue}, {{280, 230}, kGreen}};
    for (const auto& [probe, expect] : probes) {
        EXPECT_TRUE(near(stage.at(probe), expect))
            << probe.x << "," << probe.y << ": " << describe(stage.at(probe));
    }
}

TEST_F(SpriteDrawingTest, TintMultipliesAndOpacityBlends) {
    Texture* white = makeTexture(20, 20, [](int, int) { return kWhite; });
    Sprite* sprite = Sprite::createWithTexture(white);
    sprite->setPosition(Point(100, 100));
    // Tinting multiplies channel by channel: white 255 times 128 / 255 gives 128, and a tint of 0
    // removes blue altogether.
    sprite->setColor(Color3B{255, 128, 0});
    stage.draw(sprite);
    EXPECT_TRUE(near(stage.at({100, 100}), Color4B{255, 128, 0, 255}))
        << describe(stage.at({100, 100}));

    sprite->setColor(Color3B{255, 255, 255});
    sprite->setOpacity(128);
    // The blue background makes the blend visible: red and green become 255 * 128 / 255 = 128,
    // while blue is 255 in both the sprite and the background and stays so.
    stage.draw(sprite, kBlue);
    EXPECT_TRUE(near(stage.at({100, 100}), Color4B{128, 128, 255, 255}))
        << describe(stage.at({100, 100}));
}

// The fade and the colour are set on a grandparent and have to pass through a plain node that has
// neither.
TEST_F(SpriteDrawingTest, FadesOfAncestorsReachIt) {
    Texture* white = makeTexture(20, 20, [](int, int) { return kWhite; });
    Node* root = Node::create();
    Node* faded = Node::create(); // a plain node in between, as armatures and layers are
    Node* plain = Node::create();
    Sprite* sprite = Sprite::createWithTexture(white);
    root->addChild(faded);
    faded->addChild(plain);
    plain->addChild(sprite);
    sprite->setPosition(Point(100, 100));
    faded->setOpacity(0);
    faded->setColor(Color3B{255, 0, 0});

    EXPECT_EQ(displayedOpacity(sprite), 0);
    stage.draw(root);
    EXPECT_TRUE(near(stage.at({100, 100}), kBlack)) << describe(stage.at({100, 100}));

    faded->setOpacity(128);
    EXPECT_EQ(displayedOpacity(sprite), 128);
    stage.draw(root);
    // The white picture takes the red tint and is then blended at 128 / 255 over black, which
    // leaves 128 in red and nothing else.
    EXPECT_TRUE(near(stage.at({100, 100}), Color4B{128, 0, 0, 255}))
        << describe(stage.at({100, 100}));

    // Switched off on the sprite itself, these settings stop it from taking its ancestors' fade
    // and colour, so it shows full white although the grandparent is unchanged.
    sprite->setCascadeOpacityEnabled(false);
    sprite->setCascadeColorEnabled(false);
    stage.draw(root);
    EXPECT_TRUE(near(stage.at({100, 100}), kWhite)) << describe(stage.at({100, 100}));
}

TEST_F(SpriteDrawingTest, ASpritesOwnFadeIsNotPassedToWhatIsOnIt) {
    // The gold-bar drop sets the same opacity on the picture and on its count label.
    Node* faded = Node::create();
    faded->setOpacity(128);
    Sprite* gold = Sprite::createWithTexture(makeTexture(20, 20, [](int, int) { return kWhite; }));
    Sprite* count = Sprite::createWithTexture(makeTexture(20, 20, [](int, int) { return kWhite; }));
    faded->addChild(gold);
    gold->addChild(count);
    gold->setOpacity(128);
    count->setOpacity(128);
    // 128 * 128 / 255 is about 64 for both. Had the picture's own opacity been passed on as well,
    // the count would show about 32.
    EXPECT_EQ(displayedOpacity(gold), 64);
    EXPECT_EQ(displayedOpacity(count), 64); // the plain node's fade, not the picture's
}

TEST_F(SpriteDrawingTest, MovingASubtreeInOrOutOfAFadeChangesWhatItShowsAtOnce) {
    // Displayed values are kept per node: every way a parent's fade can change must reach the
    // whole subtree, through pictures that pass on only what they receive.
    Node* faded = Node::create();
    faded->setOpacity(128);
    faded->setColor(Color3B{255, 0, 0});
    Node* holder = Node::create();
    Sprite* picture = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) { return kWhite; }));
    Node* deep = Node::create();
    // Builds faded > holder > picture > deep, with the lower part joined before it is put under
    // the fade, so the displayed values of a finished subtree must be updated on attachment.
    holder->addChild(picture);
    picture->addChild(deep);
    picture->setOpacity(64); // its own look, not passed on

    faded->addChild(holder);
    // The node under the picture gets the 128 received from above, while the picture's own 64
    // stays out of it; the picture itself shows 64 * 128 / 255, about 32.
    EXPECT_EQ(displayedOpacity(deep), 128);
    EXPECT_EQ(displayedColor(deep), (Color3B{255, 0, 0}));
    EXPECT_EQ(displayedOpacity(picture), 32);

    faded->setOpacity(0);
    EXPECT_EQ(displayedOpacity(deep), 0);
    // Changing the picture's own opacity must not reset what its child receives, which is still 0
    // from the top.
    picture->setOpacity(255);
    EXPECT_EQ(displayedOpacity(deep), 0);

    // Out of the fade the subtree returns to full opacity and white at once, with no drawing in
    // between.
    holder->removeFromParent();
    EXPECT_EQ(displayedOpacity(deep), 255);
    EXPECT_EQ(displayedColor(deep), colors::white);
    EXPECT_EQ(displayedOpacity(picture), 255);
}

TEST_F(SpriteDrawingTest, AColourLayersAlphaDoesNotDimWhatIsOnIt) {
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 100});
    Sprite* sprite =
        Sprite::createWithTexture(makeTexture(20, 20, [](int, int) { return kWhite; }));
    sprite->setPosition(Point(100, 100));
    layer->addChild(sprite);
    EXPECT_EQ(displayedOpacity(sprite), 255);
    stage.draw(layer, kWhite);
    // If the alpha were passed down, white at 100 / 255 over the layer's grey of 155 would read
    // about 194 here instead of 255.
    EXPECT_TRUE(near(stage.at({100, 100}), kWhite)) << describe(stage.at({100, 100}));
    // The layer itself: black at 100 / 255 over white.
    EXPECT_TRUE(near(stage.at({500, 500}), Color4B{155, 155, 155, 255}))
        << describe(stage.at({500, 500}));
}

// The missing file leaves an object with no texture, no size and no frame, and a single log line.
// The capture starts before the creation so that this line is caught.
TEST_F(SpriteDrawingTest, AMissingPictureGivesAnEmptySpriteThatDrawsNothing) {
    LogCapture log;
    Sprite* sprite = Sprite::create("/nonexistent/folder/none.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->displayFrame(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);

    // Counts drawing calls instead of making pixels, which tells "nothing submitted" apart from
    // "something drawn that cannot be seen".
    HeadlessRenderer counter;
    RenderContext context{&counter, RenderContext::exactFit(Size(960, 640), Size(960, 640))};
    counter.beginFrame(kBlack);
    sprite->visit(context, context.designToPixels);
    counter.endFrame();
    EXPECT_EQ(counter.totals().triangleCalls, 0);

    // A subclass can still refuse to exist without its picture.
    EXPECT_EQ(PictureOnlySprite::create("/nonexistent/folder/none.png"), nullptr);
}

TEST_F(SpriteDrawingTest, ContentSizeIsTheFramesSizeInPoints) {
    Texture* texture = makeTexture(40, 20, [](int, int) { return kWhite; });
    // The factor is shared by the process, so it is 2 just while the sprite is made: 40 x 20
    // pixels become 20 x 10 points. It returns to 1 before the checks, and the size worked out at
    // creation must hold.
    Texture::setContentScaleFactor(2);
    Sprite* dense = Sprite::createWithTexture(texture);
    Texture::setContentScaleFactor(1);
    EXPECT_EQ(dense->getContentSize(), Size(20, 10));
    EXPECT_EQ(dense->getAnchorPoint(), Point(0.5f, 0.5f));
}

// A sharp picture (twice the pixels, picture scale 2) draws on exactly the pixels its standard
// picture draws on, also for a part of it; only sharpness may differ.
TEST_F(SpriteDrawingTest, ASharpPictureDrawsWhereItsStandardPictureDraws) {
    Texture* standard = makeTexture(40, 40, [](int x, int y) { return quadrants(x, y, 40, 40); });
    Texture* sharp = makeTexture(80, 80, [](int x, int y) { return quadrants(x, y, 80, 80); });
    // Tells the texture that two of its pixels stand for one of the standard picture, so 80 pixels
    // count as 40.
    sharp->setPictureScale(2);
    // The whole picture covers 180..220, and most probes sit a single point inside or outside its
    // edges or next to its centre, where a shift of one pixel would change the colour.
    const Point probes[] = {{181, 219}, {199, 201}, {219, 181}, {201, 219},
                            {181, 181}, {221, 200}, {200, 221}, {179, 179}};
    for (bool part : {false, true}) {
        std::vector<Color4B> seen[2];
        for (int i = 0; i < 2; ++i) {
            Sprite* sprite = Sprite::createWithTexture(i == 0 ? standard : sharp);
            if (part) {
                // The rect is given in the standard picture's units for both textures; the sharp
                // one has to double it to pixels 40..80 by itself.
                sprite->setTextureRect(Rect(20, 20, 20, 20)); // the bottom-right quadrant
            }
            sprite->setPosition(Point(200, 200));
            EXPECT_EQ(sprite->getContentSize(), part ? Size(20, 20) : Size(40, 40));
            stage.draw(sprite);
            for (const Point& probe : probes) {
                seen[i].push_back(stage.at(probe));
            }
        }
        // Both lists were filled in probe order, so index k is the same point in each.
        for (std::size_t k = 0; k < seen[0].size(); ++k) {
            EXPECT_TRUE(near(seen[0][k], seen[1][k]))
                << (part ? "part " : "whole ") << probes[k].x << "," << probes[k].y << ": "
                << describe(seen[0][k]) << " / " << describe(seen[1][k]);
        }
        // Two equally wrong drawings would agree above, so the part is also checked against fixed
        // colours: probe 0 at (181, 219) lies outside it and probe 1 at (199, 201) inside.
        if (part) {
            EXPECT_EQ(seen[1][0], kBlack); // the part covers 190..210 only
            EXPECT_TRUE(near(seen[1][1], kWhite)) << describe(seen[1][1]);
        }
    }
}

class SpriteFrameCacheTest : public SpriteDrawingTest {
protected:
    // The frame cache is shared by the process, so its frames are removed before the base class
    // drains the pool; frames registered here would otherwise still be found by name in later
    // tests.
    void TearDown() override {
        SpriteFrameCache::shared().removeSpriteFrames();
        SpriteDrawingTest::TearDown();
    }
    testing_support::TempDir folder;
};

TEST_F(SpriteFrameCacheTest, FindsRegisteredFramesThenPictureFilesByName) {
    Texture* texture = makeTexture(40, 40, [](int x, int y) { return quadrants(x, y, 40, 40); });
    // Rows count from the top, so a rect starting at (20, 0) is the top-right quadrant.
    SpriteFrame* topRight = SpriteFrame::createWithTexture(texture, Rect(20, 0, 20, 20));
    SpriteFrameCache::shared().addSpriteFrame(topRight, "corner.png");
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("corner.png"), topRight);

    std::string file = folder.file("whole.png");
    ASSERT_TRUE(writePng(file, 8, 6, [](int, int) { return kGreen; }));
    // The path is not registered as a frame, so the picture file itself is loaded and a frame over
    // its full 8 x 6 is returned.
    SpriteFrame* whole = SpriteFrameCache::shared().spriteFrameByName(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 8, 6));
    // The frame must share the texture held by the texture cache, so asking the cache for the same
    // path gives the same object, not a second copy.
    EXPECT_EQ(whole->getTexture(), TextureCache::shared().addImage(file));

    // Started here so that the count covers just the failed lookup that follows; the sprite made
    // from the same missing name comes after the count.
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("no-such-frame.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // The lookup gives null, but a sprite made from the name still exists, without a texture.
    Sprite* empty = Sprite::createWithSpriteFrameName("no-such-frame.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(SpriteFrameCacheTest, DisplayFrameSwapsThePictureShown) {
    Texture* texture = makeTexture(40, 40, [](int x, int y) { return quadrants(x, y, 40, 40); });
    SpriteFrame* topLeft = SpriteFrame::createWithTexture(texture, Rect(0, 0, 20, 20));
    SpriteFrame* bottomRight = SpriteFrame::createWithTexture(texture, Rect(20, 20, 20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(topLeft);
    sprite->setPosition(Point(100, 100));
    EXPECT_TRUE(sprite->isFrameDisplayed(topLeft));
    EXPECT_FALSE(sprite->isFrameDisplayed(bottomRight));
    stage.draw(sprite);
    EXPECT_TRUE(near(stage.at({100, 100}), kRed)) << describe(stage.at({100, 100}));

    sprite->setDisplayFrame(bottomRight);
    EXPECT_TRUE(sprite->isFrameDisplayed(bottomRight));
    // Compared by what the frame shows, not by address, so the sprite may hand back a frame object
    // of its own.
    EXPECT_TRUE(sprite->displayFrame()->showsSameAs(*bottomRight));
    stage.draw(sprite);
    // The sprite's size and place are the same for both frames, so the change from red to white at
    // one point comes from the texture rect alone.
    EXPECT_TRUE(near(stage.at({100, 100}), kWhite)) << describe(stage.at({100, 100}));
}

TEST_F(SpriteFrameCacheTest, TrimmedFramesSitAtTheirOffsetInTheOriginalSize) {
    Texture* red = makeTexture(10, 10, [](int, int) { return kRed; });
    // A 10 x 10 picture trimmed out of a 40 x 40 original, 10 points right of its centre.
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(red, Rect(0, 0, 10, 10), Point(10, 0), Size(40, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(Point(100, 100)); // the original spans 80..120
    // The content size is the original 40 x 40, not the trimmed 10 x 10, so the sprite is laid out
    // as if it had not been trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    stage.draw(sprite);
    // The picture is centred at 100 + 10 = 110 and covers 105..115, so the middle of the sprite at
    // 100 is empty and shows the black background.
    EXPECT_TRUE(near(stage.at({110, 100}), kRed)) << describe(stage.at({110, 100}));
    EXPECT_TRUE(near(stage.at({100, 100}), kBlack)) << describe(stage.at({100, 100}));
}

} // namespace
