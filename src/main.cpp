// The desktop executable: the shell's window and frame loop around the game's start-up entry.
#include "Classes/app/AppStartup.h"
#include "Classes/app/GameOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/app/ShellIdentity.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    // The id of the installed desktop entry, metainfo and icons (desktop/).
    platform::setShellIdentity(
        {"org.ramparts.Ramparts", "Ramparts", "data/icons/ramparts-128.png"});
    const int status =
        platform::runDesktopShell(argc, argv, appStartupEntry, GameOptions::shellOptions());
#ifdef __EMSCRIPTEN__
    // A run that ended before handing its frames to the browser (a replay, a bad option): the
    // page hears its status only through an exit.
    emscripten_force_exit(status);
#endif
    return status;
}
