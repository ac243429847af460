#include "listing/kindreader.h"

#include "listing/itemattributes.h"
#include "listing/kindlanes.h"

#include <QMetaObject>

#include <mutex>

// Where a worker leaves its answer: the reader, while it lives. The lock
// keeps the reader from going while an answer is being posted to it; Qt
// drops the events still posted to an object that is destroyed.
struct KindReader::Mailbox {
    std::mutex mutex;
    KindReader *reader = nullptr;
};

QString KindReader::readKind(const FileItem &item, const ListingOptions &options)
{
    // kindText always reads the document; only the making of rows leaves it.
    return ItemAttributes::kindText(item, options);
}

KindReader::KindReader(KindLanes *lanes, Read read, QObject *parent)
    : QObject(parent)
    , m_lanes(lanes)
    , m_read(std::move(read))
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->reader = this;
}

KindReader::~KindReader()
{
    cancelAll();
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->reader = nullptr;
}

KindReader::Ticket KindReader::request(const FileItem &item, const ListingOptions &options)
{
    const Ticket ticket = m_next++;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_pending.emplace(ticket, cancelled);
    m_lanes->start([read = m_read, mailbox = m_mailbox, cancelled, ticket, item, options] {
        // Work cancelled while it waited for a worker is skipped.
        if (*cancelled)
            return;
        const QString kind = read(item, options);
        const std::lock_guard lock(mailbox->mutex);
        if (KindReader *reader = mailbox->reader; reader && !*cancelled) {
            QMetaObject::invokeMethod(
                reader, [reader, ticket, kind] { reader->deliver(ticket, kind); }, Qt::QueuedConnection);
        }
    });
    return ticket;
}

void KindReader::cancel(Ticket ticket)
{
    const auto it = m_pending.find(ticket);
    if (it == m_pending.end())
        return;
    *it->second = true;
    m_pending.erase(it);
}

void KindReader::cancelAll()
{
    for (auto &[ticket, cancelled] : m_pending)
        *cancelled = true;
    m_pending.clear();
}

void KindReader::deliver(Ticket ticket, const QString &kind)
{
    // An answer posted just before its request was cancelled.
    if (m_pending.erase(ticket) == 0)
        return;
    emit kindRead(ticket, kind);
}
