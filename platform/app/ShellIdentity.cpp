/*
 * Keeps one identity for the whole process in a function-local static, built on first use and
 * overwritten whole.
 */
#include "platform/app/ShellIdentity.h"

namespace platform {

namespace {
ShellIdentity& current() {
    static ShellIdentity identity;
    return identity;
}
} // namespace

void setShellIdentity(const ShellIdentity& identity) {
    current() = identity;
}

const ShellIdentity& shellIdentity() {
    return current();
}

} // namespace platform
