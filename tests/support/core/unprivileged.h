// Runs part of a test as an ordinary user, so that file permissions stop it
// as they stop a user. CI runs the suite as root, whom they would not stop.
#pragma once

#include "files/fileitem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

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

// A whole test function (and data row) run as the ordinary user, for tests
// that build windows or run the command line: those need a process of their
// own rather than a forked one. Such a test starts with
//
//     UNPRIVILEGED_OR_RERUN();
//
// As an ordinary user it goes on in place. As root it runs again in a copy of
// the test program started through setpriv as kUserId, and passes or fails
// with that run; it is skipped, with the reason, when that cannot be done.
struct Rerun {
    bool needed = false;  // false: go on in this process
    bool skipped = false; // true: `output` says why
    bool passed = false;
    QString output;
};
Rerun rerunCurrentTest();

} // namespace Unprivileged

#define UNPRIVILEGED_OR_RERUN()                                              \
    do {                                                                     \
        const Unprivileged::Rerun rerun_ = Unprivileged::rerunCurrentTest(); \
        if (rerun_.needed) {                                                 \
            if (rerun_.skipped)                                              \
                QSKIP(qPrintable(rerun_.output));                            \
            QVERIFY2(rerun_.passed, qPrintable(rerun_.output));              \
            return;                                                          \
        }                                                                    \
    } while (false)
