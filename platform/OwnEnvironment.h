#pragma once

#include <QProcessEnvironment>

// Settings this process hands to Qt through its environment, for its own
// windows only. The environment is inherited, so a program it starts (the
// desktop's opener of web addresses, and the browser that opens them) would
// otherwise draw with this window's settings too.
namespace OwnEnvironment {

// Sets the variable unless the environment already holds it, even empty:
// what the user set wins. Call before the first window is made, as Qt reads
// these once.
void setDefault(const char *name, const QByteArray &value);

// The environment as it was before setDefault set anything: for the
// programs this process starts.
[[nodiscard]] QProcessEnvironment forOtherPrograms();

} // namespace OwnEnvironment
