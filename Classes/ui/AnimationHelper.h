#pragma once

namespace platform {
class Animation;
}

// Frame animations from numbered pictures, named "%s%d.png" with the prefix and the number.
// Each answers a new autoreleased animation that plays once, `delay` seconds per frame.
class AnimationHelper {
public:
    // Pictures prefix1.png .. prefixN.png, each loaded whole into the texture cache.
    static platform::Animation* animationWithFile(const char* prefix, int count, float delay);
    // The same pictures from prefixN.png down to prefix1.png.
    static platform::Animation* animationReverseFile(const char* prefix, int count, float delay);
    // Frames prefix1.png .. prefixN.png already in the sprite-frame cache.
    static platform::Animation* animationWithFrame(const char* prefix, int count, float delay);
    // Frames prefix0.png .. prefix(N-1).png already in the sprite-frame cache.
    static platform::Animation* animationWithFrame0(const char* prefix, int count, float delay);
};
