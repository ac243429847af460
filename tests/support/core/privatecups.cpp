/*
 * Checks for root and the installed programs, then start() lays out a temporary tree and writes
 * cups-files.conf and cupsd.conf into it, plus a cups-pdf configuration for the queue in
 * /etc/cups. It then launches cupsd in the foreground, polls lpstat until the scheduler answers,
 * and adds the queue with lpadmin. Every tool run here is given the private socket through -h and
 * CUPS_SERVER. The destructor stops cupsd and removes the one configuration file written outside
 * the temporary tree.
 */
#include "privatecups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool write(const QString &path, const QString &text)
{
    QFile file(path);
    // True only when the whole UTF-8 text was written; truncating first leaves nothing of an older
    // file of the same name.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateCups::PrivateCups()
    : m_queue(QStringLiteral("quorlextest%1").arg(QCoreApplication::applicationPid()))
{
    // The checks run in order and the first that fails gives the reason; start() runs only when
    // all pass, and its own reason then gets a prefix.
    if (::geteuid() != 0)
        m_skipReason = QStringLiteral("starts a print service of its own, which needs root");
    else if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")}).isEmpty())
        m_skipReason = QStringLiteral("cupsd is not installed (package cups)");
    else if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd))
        m_skipReason = QStringLiteral("cups-pdf is not installed (package printer-driver-cups-pdf)");
    else if (!start())
        m_skipReason.prepend(QStringLiteral("the test's own cupsd did not start: "));
}

PrivateCups::~PrivateCups()
{
    // cupsd is asked to stop first, and killed only when it has not ended within 10 s.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    // m_queueConfig is set only once start() has got that far, so nothing is removed when an
    // earlier check failed.
    if (!m_queueConfig.isEmpty())
        QFile::remove(m_queueConfig);
}

bool PrivateCups::start()
{
    // The tree lives as long as this object, and QTemporaryDir deletes it with everything cupsd
    // left there.
    m_root = std::make_unique<QTemporaryDir>();
    const QDir root(m_root->path());
    // Every folder named by the configurations below must exist before cupsd starts.
    for (const char *folder : {"etc/ppd", "spool", "tmp", "cache", "state", "log", "out", "cups-pdf"})
        root.mkpath(QString::fromLatin1(folder));
    // cupsd refuses folders that others may write to, and its filters run as
    // another user.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777);

    // Every folder cupsd uses lies under the temporary root, and FileDevice No keeps queues from
    // using file: devices.
    const QString files = QStringLiteral(
        "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
        "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
        "Printcap %1/printcap\nFileDevice No\n").arg(root.path());
    // cupsd listens only on the socket path from server(); the location admits everyone, and the
    // default policy lists no Deny rule, so requests go through without authentication.
    const QString daemon = QStringLiteral(
        "Listen %1\nBrowsing Off\nWebInterface No\nDefaultAuthType None\nLogLevel info\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(server());
    // cups-pdf reads the configuration named after the queue in its URI.
    m_queueConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_queue);
    // Puts the PDFs, including those of anonymous jobs, into out and cups-pdf's spool into
    // cups-pdf, both inside the temporary tree, where outputs() looks.
    const QString queueConfig = QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/cups-pdf\nLabel 1\nGrp root\n")
                                    .arg(root.path());
    if (!write(root.filePath(QStringLiteral("cups-files.conf")), files)
        || !write(root.filePath(QStringLiteral("cupsd.conf")), daemon) || !write(m_queueConfig, queueConfig)) {
        m_skipReason = QStringLiteral("cannot write its configuration");
        return false;
    }

    // Merged channels let the skip reason read at 696 hold everything cupsd printed on either
    // stream before it died or stopped answering.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so it stays the process m_cupsd watches and terminates; -c
    // and -s point it at the two files written above.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                   QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted()) {
        m_skipReason = m_cupsd.errorString();
        return false;
    }
    // Ready once its socket takes requests. lpstat -r succeeds either way
    // and says which.
    const QDeadlineTimer deadline(30000);
    // Polls every 50 ms for at most 30 s, giving up early when cupsd has already exited.
    while (!isRunning()) {
        if (deadline.hasExpired() || m_cupsd.state() == QProcess::NotRunning) {
            m_skipReason = QString::fromLocal8Bit(m_cupsd.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    // The PDF goes through the renderer that keeps its text as text on its
    // way to PostScript and back.
    if (!admin(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), m_queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + m_queue,
                QStringLiteral("-P"), kPpd, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo"),
                QStringLiteral("-E")})) {
        m_skipReason = QStringLiteral("lpadmin could not add the queue");
        return false;
    }
    return true;
}

QString PrivateCups::server() const
{
    // Empty before start() has made the tree, so environment() then sets CUPS_SERVER to an empty
    // name.
    return m_root ? QDir(m_root->path()).filePath(QStringLiteral("cups.sock")) : QString();
}

QProcessEnvironment PrivateCups::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only CUPS_SERVER changes; everything else is the test process's own environment.
    env.insert(QStringLiteral("CUPS_SERVER"), server());
    return env;
}

bool PrivateCups::admin(const QString &tool, const QStringList &arguments) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -h and the socket go before the caller's arguments.
    p.start(tool, QStringList{QStringLiteral("-h"), server()} + arguments);
    // A tool that takes longer than 60 s, crashes or exits nonzero all count as failure.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrivateCups::isRunning() const
{
    QProcess p;
    QProcessEnvironment env = environment();
    // Without LC_ALL=C a translated answer would never equal the English text compared below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // the answer in English
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-r")});
    // lpstat -r succeeds whether or not the scheduler runs, so only this exact answer counts.
    return p.waitForFinished(60000) && p.readAllStandardOutput().trimmed() == "scheduler is running";
}

bool PrivateCups::hasPendingJobs() const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-o"), m_queue});
    // An lpstat that does not finish within 60 s counts as pending jobs, as does any line it
    // prints for the queue.
    return !p.waitForFinished(60000) || !p.readAllStandardOutput().trimmed().isEmpty();
}

QStringList PrivateCups::outputs() const
{
    QStringList paths;
    // Only files ending in .pdf directly inside out, sorted by name.
    const QDir out(QDir(m_root->path()).filePath(QStringLiteral("out")));
    for (const QString &name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        paths << out.filePath(name);
    return paths;
}
