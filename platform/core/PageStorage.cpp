/*
 * Calls the page's onSaveWritten hook, if there is one, through inline JavaScript; natively
 * compiles to nothing.
 */
#include "platform/core/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void storeSaveFolder() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module["onSaveWritten"]) {
            Module["onSaveWritten"]();
        }
    });
#endif
}

} // namespace platform
