// The desktop executable: the shell's window and frame loop around the game's start-up entry.
#include "Classes/app/AppStartup.h"
#include "Classes/app/GameOptions.h"
#include "platform/app/DesktopShell.h"
#include "platform/app/ShellIdentity.h"

int main(int argc, char** argv) {
    // The id of the installed desktop entry, metainfo and icons (desktop/).
    platform::setShellIdentity(
        {"org.ramparts.Ramparts", "Ramparts", "data/icons/ramparts-128.png"});
    return platform::runDesktopShell(argc, argv, appStartupEntry, GameOptions::shellOptions());
}
