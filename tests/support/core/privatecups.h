// A print service of the test's own: a cupsd started as root with its
// configuration, socket, spool, cache and logs in a temporary folder, and one
// cups-pdf queue that writes each job it is sent to a PDF file in a folder of
// the test's. The machine's own print service is never used or touched. A
// program that is to print to it needs its environment() (CUPS_SERVER).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PrivateCups
{
public:
    // Starts the service and adds the queue; skipReason() says why, when it
    // could not (not root, cupsd or cups-pdf missing, no start).
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    const QString &skipReason() const { return m_skipReason; }
    const QString &queue() const { return m_queue; }
    // The service's socket, as CUPS_SERVER names it.
    QString server() const;
    QProcessEnvironment environment() const;

    // Runs a CUPS administration tool (lpadmin, cupsreject, cupsdisable, …)
    // on this service; false when it fails.
    bool admin(const QString &tool, const QStringList &arguments) const;
    // Whether the service still has jobs that are not completed.
    bool hasPendingJobs() const;
    // The PDF files the queue has written, by full path.
    QStringList outputs() const;

private:
    bool start();
    // Whether the service answers requests on its socket.
    bool isRunning() const;

    QString m_skipReason;
    QString m_queue;
    QString m_queueConfig; // the queue's own cups-pdf configuration in /etc/cups
    std::unique_ptr<QTemporaryDir> m_root;
    QProcess m_cupsd;
};
