// The desktop executable: the shell's window and frame loop around the game's start-up entry.
#include "Classes/app/AppStartup.h"
#include "Classes/app/GameOptions.h"
#include "platform/app/DesktopShell.h"

int main(int argc, char** argv) {
    return platform::runDesktopShell(argc, argv, appStartupEntry, GameOptions::shellOptions());
}
