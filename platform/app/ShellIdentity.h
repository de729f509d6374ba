#pragma once

#include <string>

namespace platform {

// Who the window says it is, so that a desktop groups it under the installed entry and icon.
struct ShellIdentity {
    std::string appId = "ramparts"; // the reverse-DNS id of the desktop entry: the window class
    std::string title = "Ramparts";
    std::string iconFile; // a resource name; empty: the window system's default
};

// Set before runDesktopShell; the shell reads it when it opens the window.
void setShellIdentity(const ShellIdentity& identity);
const ShellIdentity& shellIdentity();

} // namespace platform
