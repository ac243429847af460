// The freedesktop file-manager interface (org.freedesktop.FileManager1) on
// a D-Bus session bus: asks the desktop's file manager to show items.
#pragma once

#include <QDBusConnection>
#include <QStringList>

#include <functional>

class QObject;

namespace FileManager1 {

constexpr const char *kService = "org.freedesktop.FileManager1";
constexpr const char *kPath = "/org/freedesktop/FileManager1";
constexpr const char *kInterface = "org.freedesktop.FileManager1";

// Calls ShowItems(uris, "") without waiting for the answer; `done` learns
// whether a file manager took the call. A bus that is not connected, a
// service that is neither running nor activatable, an error reply and no
// reply at all count as not taken. `done` is not called once `context` has
// gone.
void showItems(const QDBusConnection &bus, const QStringList &uris, QObject *context,
               const std::function<void(bool shown)> &done);

} // namespace FileManager1
