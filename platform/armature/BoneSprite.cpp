/*
 * Draws one picture picked from a fixed list, under a transform supplied from outside.
 * showPicture() picks the entry and stores the combined transform, and visit() draws with that
 * stored value, so a bone that moves needs another showPicture() call before the next visit.
 */
#include "platform/armature/BoneSprite.h"

namespace platform {

BoneSprite* BoneSprite::create(std::vector<RefPtr<SpriteFrame>> pictures,
                               std::vector<Point> anchors) {
    return createWithInit<BoneSprite>(std::move(pictures), std::move(anchors));
}

bool BoneSprite::init(std::vector<RefPtr<SpriteFrame>> pictures, std::vector<Point> anchors) {
    // The lists must be equally long because showPicture() checks an index against pictures_ only,
    // then uses it in anchors_ too.
    if (!Sprite::init() || pictures.size() != anchors.size()) {
        return false;
    }
    pictures_ = std::move(pictures);
    anchors_ = std::move(anchors);
    return true;
}

bool BoneSprite::showsPicture() const {
    return pictureIndex_ >= 0 && std::size_t(pictureIndex_) < pictures_.size() &&
           pictures_[std::size_t(pictureIndex_)];
}

void BoneSprite::showPicture(int index, const AffineTransform& boneToArmature) {
    if (index != pictureIndex_) {
        pictureIndex_ = index;
        if (showsPicture()) {
            setDisplayFrame(pictures_[std::size_t(index)].get());
            setAnchorPoint(anchors_[std::size_t(index)]);
        }
    }
    // Rebuilt even when the index is unchanged, since the bone may have moved. With an anchor of
    // (10, 5), picture point (10, 5) goes to (0, 0), the bone's origin, before boneToArmature
    // applies.
    Point anchor = getAnchorPointInPoints();
    pictureToArmature_ = AffineTransform::translation(-anchor.x, -anchor.y).concat(boneToArmature);
}

void BoneSprite::visit(RenderContext& context, const AffineTransform& parentToPixels) {
    if (!isVisible() || !showsPicture()) {
        return;
    }
    draw(context, pictureToArmature_.concat(parentToPixels));
}

} // namespace platform
