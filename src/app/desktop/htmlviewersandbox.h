// Whether the web engine would render pages inside its sandbox in this
// process. A page from the network is shown only there: where the sandbox
// cannot run, or has been switched off, the program shows pages of its own in
// a plain text view and leaves the web to the user's browser.
#pragma once

#include <QString>
#include <QStringList>

namespace HtmlViewerSandbox {

// What the engine decides its sandbox by, gathered from a process.
struct Process {
    unsigned realUser = 0;
    unsigned effectiveUser = 0;
    // QTWEBENGINE_DISABLE_SANDBOX: the engine goes by whether it is set at
    // all, so an empty value and "0" switch the sandbox off as well.
    bool disableSandboxSet = false;
    // QTWEBENGINE_CHROMIUM_FLAGS, and the program's own arguments, which
    // the engine reads for its switches too.
    QString chromiumFlags;
    QStringList arguments;
    // The sandbox needs a user namespace of its own; without one the engine
    // stops the whole program when it starts.
    bool userNamespaces = true;
};

// This process, as the engine would see it if it started now.
Process current();

// Empty when the sandbox can run in `process`; otherwise why it cannot.
QString unavailableBecause(const Process &process);

} // namespace HtmlViewerSandbox
