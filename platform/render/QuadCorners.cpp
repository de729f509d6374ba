/*
 * Orders a quad's corners by sorting the vertex indices of its two triangles into shared and
 * unshared ones.
 */
#include "platform/render/QuadCorners.h"

namespace platform {

bool quadCornersAround(const int first[3], const int second[3], int around[4]) {
    int shared[2];
    int sharedCount = 0;
    int ownFirst = -1;
    for (int i = 0; i < 3; ++i) {
        bool inSecond = first[i] == second[0] || first[i] == second[1] || first[i] == second[2];
        if (inSecond && sharedCount < 2) {
            shared[sharedCount++] = first[i];
        } else if (!inSecond) {
            ownFirst = first[i];
        }
    }
    // Identical triangles leave ownFirst at -1 and are refused here.
    if (sharedCount != 2 || ownFirst < 0 || shared[0] == shared[1]) {
        return false;
    }
    int ownSecond = -1;
    for (int i = 0; i < 3; ++i) {
        if (second[i] != shared[0] && second[i] != shared[1]) {
            ownSecond = second[i];
        }
    }
    if (ownSecond < 0 || ownSecond == ownFirst) {
        return false;
    }
    // Triangles 0, 1, 2 and 0, 2, 3 share 0 and 2, giving 0, 1, 2, 3.
    around[0] = shared[0];
    around[1] = ownFirst;
    around[2] = shared[1];
    around[3] = ownSecond;
    return true;
}

} // namespace platform
