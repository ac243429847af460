// Reads Kind texts on worker threads, so that a document that takes its
// whole time limit (a large Illustrator file on a file server) never holds
// up the thread that asked. Each answer comes back as a signal on the
// reader's own thread, with the ticket its request was given.
//
// A cancelled request is never answered. Work already running finishes on
// its worker (each document keeps its own time limit) and is dropped, also
// when the reader itself has gone meanwhile: nothing waits for it, and what
// it uses is its own.
#pragma once

#include "files/fileitem.h"
#include "listing/listingoptions.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>

class KindLanes;

class KindReader : public QObject
{
    Q_OBJECT
public:
    // Makes an item's Kind text; called on worker threads, several at once.
    using Read = std::function<QString(const FileItem &item, const ListingOptions &options)>;
    using Ticket = quint64;

    // The Kind text as a listing shows it, document read.
    static QString readKind(const FileItem &item, const ListingOptions &options);
    // Runs the reading on `lanes` (not owned, which must outlive the
    // reader; the work may outlive both). Not Qt's global pool: Qt's own
    // painting and image work run there, and must never find it taken by
    // readers waiting on a disk.
    explicit KindReader(KindLanes *lanes, Read read = readKind, QObject *parent = nullptr);
    ~KindReader() override;

    Ticket request(const FileItem &item, const ListingOptions &options);
    void cancel(Ticket ticket);
    void cancelAll();
    // Requests neither answered nor cancelled.
    int pending() const { return int(m_pending.size()); }

signals:
    void kindRead(quint64 ticket, const QString &kind);

private:
    struct Mailbox;
    void deliver(Ticket ticket, const QString &kind);

    KindLanes *m_lanes;
    Read m_read;
    std::shared_ptr<Mailbox> m_mailbox;
    Ticket m_next = 1;
    std::unordered_map<Ticket, std::shared_ptr<std::atomic_bool>> m_pending;
};
