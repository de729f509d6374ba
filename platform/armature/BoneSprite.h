#pragma once

#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// The picture of one armature bone. Bones form a hierarchy of their own that the scene graph
// does not know, so the armature computes each bone's whole transform (hierarchy, pose and the
// picture's anchor) and the sprite draws under it instead of its node transform.
class BoneSprite : public Sprite {
public:
    // `pictures` may hold nulls for pictures that could not be found.
    static BoneSprite* create(std::vector<RefPtr<SpriteFrame>> pictures,
                              std::vector<Point> anchors);
    bool init(std::vector<RefPtr<SpriteFrame>> pictures, std::vector<Point> anchors);

    // Shows picture `index` (-1 or a missing picture: nothing) under `boneToArmature`, the
    // bone's transform into the armature's node space.
    void showPicture(int index, const AffineTransform& boneToArmature);
    int getPictureIndex() const { return pictureIndex_; }
    bool showsPicture() const;
    // From the picture's node space (its content rectangle) to the armature's node space.
    const AffineTransform& pictureToArmature() const { return pictureToArmature_; }

    void visit(RenderContext& context, const AffineTransform& parentToPixels) override;

protected:
    // The base's init() is not this class's way to be made; kept out of sight.
    using Sprite::init;

private:
    BoneSprite() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

    std::vector<RefPtr<SpriteFrame>> pictures_;
    std::vector<Point> anchors_;
    int pictureIndex_ = -2; // nothing chosen yet
    AffineTransform pictureToArmature_;
};

} // namespace platform
