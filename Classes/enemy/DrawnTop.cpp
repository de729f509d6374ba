/*
 * Works out how far an armature's box rises above its drawn pixels. A look compares each bone's
 * picture index with the remembered one and measures again only on a difference. Pixel scans sit
 * behind two caches: a list for the current armature, and a table by file and region that lasts
 * for the run. Cached entries name a bone by its place in `looks_`, so both lists must be emptied
 * together.
 */
#include "Classes/enemy/DrawnTop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/armature/Armature.h"
#include "platform/armature/BoneSprite.h"
#include "platform/render/Texture.h"

using platform::Point;

namespace {

// Stops at the first row holding a pixel with alpha above 0: if the fourth row is the first drawn,
// the answer is 3. A picture with nothing drawn gives its full height.
int clearRows(const platform::Texture& texture, int left, int top, int width, int height) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (texture.pixelAt(left + column, top + row).a > 0) {
                return row;
            }
        }
    }
    return height;
}

// The clear rows at the top of the picture a sprite shows, in its points; a picture read from a
// file is measured once for the whole run, by file and region (which no later picture can take
// over, as an address could).
float clearAtTopOf(const platform::Sprite& sprite) {
    const platform::Texture* texture = sprite.getTexture();
    // Written as a negation so that a NaN scale is turned away too; every division below is then
    // by a positive number.
    if (!texture || !(texture->pixelsPerPoint() > 0)) {
        return 0;
    }
    const float pixelsPerPoint = texture->pixelsPerPoint();
    const platform::Rect& rect = sprite.getTextureRect();
    const int left = int(std::lround(rect.origin.x * pixelsPerPoint));
    const int top = int(std::lround(rect.origin.y * pixelsPerPoint));
    const int width = int(std::lround(rect.size.width * pixelsPerPoint));
    const int height = int(std::lround(rect.size.height * pixelsPerPoint));
    using Region = std::tuple<std::string, int, int, int, int>;
    static std::map<Region, int> measured;
    const std::string& file = texture->getSourcePath();
    // Without a path there is no lasting key, so the picture is scanned and the result stays out
    // of the table.
    if (file.empty()) {
        return float(clearRows(*texture, left, top, width, height)) / pixelsPerPoint;
    }
    const Region region{file, left, top, width, height};
    auto found = measured.find(region);
    if (found == measured.end()) {
        found = measured.emplace(region, clearRows(*texture, left, top, width, height)).first;
    }
    return float(found->second) / pixelsPerPoint;
}

} // namespace

bool DrawnTop::lookAgain(platform::Armature& armature) {
    if (armature_.get() != &armature) {
        armature_ = &armature;
        looks_.clear();
        measured_.clear();
        known_ = false;
        for (const auto& child : armature.getChildren()) {
            if (const auto* bone = dynamic_cast<const platform::BoneSprite*>(child.get())) {
                looks_.push_back({bone});
            }
        }
    }
    // Starts true for a new armature, so even one without bones reports a change once.
    bool changed = !known_;
    for (Look& look : looks_) {
        // A hidden bone, or one without a picture, counts as showing none.
        const int picture = look.bone->isVisible() ? look.bone->getPictureIndex() : -1;
        // The loop runs on after a change is found, because every bone's picture must be stored
        // for the next look.
        changed = changed || picture != look.picture;
        look.picture = picture;
    }
    if (changed) {
        clear_ = measure(armature);
        known_ = true;
    }
    return changed;
}

float DrawnTop::clearAtTop(std::size_t bone) {
    const int picture = looks_[bone].picture;
    for (const Measured& known : measured_) {
        if (known.bone == bone && known.picture == picture) {
            return known.clear;
        }
    }
    const float clear = clearAtTopOf(*looks_[bone].bone);
    measured_.push_back({bone, picture, clear});
    return clear;
}

// The two tops are taken separately, since the highest box and the highest drawing may belong to
// different bones: boxes up to 100 and 90 with drawings up to 70 and 85 leave 15.
std::optional<float> DrawnTop::measure(const platform::Armature& armature) {
    // The box's top and the drawing's, in the armature's space: the highest of its pictures and
    // the highest of what they draw.
    std::optional<float> boxTop;
    std::optional<float> drawnTop;
    for (std::size_t i = 0; i < looks_.size(); ++i) {
        if (looks_[i].picture < 0 || !looks_[i].bone->showsPicture()) {
            continue;
        }
        const platform::BoneSprite& bone = *looks_[i].bone;
        const platform::Size picture = bone.getContentSize();
        // Rounding to whole pixels can make the clear part slightly taller than the picture; the
        // cap keeps the drawn height from going below 0.
        const float clear = std::min(clearAtTop(i), picture.height);
        const platform::AffineTransform& toArmature = bone.pictureToArmature();
        const float top = toArmature.applyToRect(platform::Rect(Point(), picture)).getMaxY();
        const float drawn = toArmature
                                .applyToRect(platform::Rect(
                                    Point(), platform::Size(picture.width, picture.height - clear)))
                                .getMaxY();
        boxTop = std::max(boxTop.value_or(top), top);
        drawnTop = std::max(drawnTop.value_or(drawn), drawn);
    }
    if (!boxTop) {
        return std::nullopt;
    }
    // The absolute value keeps the margin positive for a flipped armature: 20 at a scale of -0.5
    // gives 10.
    return (*boxTop - *drawnTop) * std::fabs(armature.getScaleY());
}
