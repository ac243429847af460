// Runs part of a test as an ordinary user, so that file permissions stop it
// as they stop a user. CI runs the suite as root, whom they would not stop.
#pragma once

#include "platform/fileitem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace Unprivileged {

// Who the part runs as when the test runs as root: nobody and nogroup.
constexpr unsigned kUserId = 65534;
constexpr unsigned kGroupId = 65534;

enum class Status {
    Ran,         // `results` holds what the action returned
    NotPossible, // no ordinary user could be had here; `reason` says why
    Failed,      // the action did not come back (crashed, threw); `reason` says how
};

struct Outcome {
    Status status = Status::Failed;
    QString reason;
    QStringList results;
};

// Runs `action` as an ordinary user. As root it runs in a forked child that
// has given up root for kUserId and kGroupId, with no other groups; as any
// other user it runs right here.
Outcome run(const std::function<QStringList()> &action);

// Two copies of the same document in a fresh folder that the ordinary user
// may enter: one that anyone may read and one that no one may. `kindOf` runs
// as that user on both; the results are the readable copy's kind, the locked
// copy's kind and the locked copy's system kind text.
Outcome kindsOfReadableAndLockedCopies(const QString &extension, const QByteArray &content,
                                       const std::function<QString(const FileItem &)> &kindOf);

} // namespace Unprivileged
