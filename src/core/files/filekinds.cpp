#include "files/filekinds.h"

#include "files/fileitem.h"
#include "files/longpath.h"
#include "files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

FileKinds &FileKinds::instance()
{
    static FileKinds types;
    return types;
}

FileKinds::FileKinds()
{
    loadNameRules();
}

// Reads the glob rules of the freedesktop MIME database ("weight:type:glob"
// lines) and keeps those that a name's last extension does not decide.
void FileKinds::loadNameRules()
{
    const QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("mime/globs2"));
    QStringList otherRules;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        m_nameRulesKnown = true;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split(':');
            if (fields.size() < 3)
                continue;
            const QString glob = QString::fromUtf8(fields.at(2)).toLower();
            const QStringView rest = QStringView(glob).mid(1);
            const bool hasWildcard = glob.contains(QLatin1Char('*')) || glob.contains(QLatin1Char('?'))
                                     || glob.contains(QLatin1Char('['));
            // "*.pdf", "*~", "*.[1-9]": only the end of the name after its
            // last full stop counts, which is the cache key.
            if (glob.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*'))
                && !rest.contains(QLatin1Char('?')) && rest.indexOf(QLatin1Char('.'), 1) < 0)
                continue;
            if (!hasWildcard)
                m_wholeNames.insert(glob);
            else if (glob.startsWith(QLatin1String("*.")) && !rest.contains(QLatin1Char('*'))
                     && !rest.contains(QLatin1Char('?')) && !rest.contains(QLatin1Char('[')))
                m_multiPartExtensions.insert(glob.mid(2));
            else
                otherRules.append(QRegularExpression::wildcardToRegularExpression(glob));
        }
    }
    if (!otherRules.isEmpty()) {
        m_otherNameRules.setPattern(otherRules.join(QLatin1Char('|')));
        m_otherNameRules.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        m_otherNameRules.optimize();
    }
}

bool FileKinds::extensionDecides(const QString &name) const
{
    if (!m_nameRulesKnown)
        return false;
    const QString lower = name.toLower();
    if (m_wholeNames.contains(lower))
        return false;
    const qsizetype last = lower.lastIndexOf(QLatin1Char('.'));
    for (qsizetype dot = lower.indexOf(QLatin1Char('.')); dot >= 0 && dot < last;
         dot = lower.indexOf(QLatin1Char('.'), dot + 1)) {
        if (m_multiPartExtensions.contains(lower.mid(dot + 1)))
            return false;
    }
    return m_otherNameRules.pattern().isEmpty() || !m_otherNameRules.match(lower).hasMatch();
}

QMimeType FileKinds::mimeTypeOf(const FileItem &item)
{
    const auto st = item.stat();
    if (!st)
        return {};
    return mimeTypeOf(item, *st);
}

QMimeType FileKinds::mimeTypeOf(const FileItem &item, const FileItem::Stat &st, Reading reading, bool *contentUnread)
{
    // A row asks for its icon and its kind one after the other; the second
    // question reuses the first answer while the file is unchanged.
    const FileKey key{item.nativePath(), st.device, st.inode, st.mtimeSecs, st.length, st.changeNsecs};
    {
        const QMutexLocker lock(&m_mutex);
        if (m_last && m_last->first == key) {
            if (contentUnread)
                *contentUnread = false;
            return m_last->second;
        }
    }
    bool unread = false;
    const QMimeType type = lookUpMimeType(item, st, reading, unread);
    if (contentUnread)
        *contentUnread = unread;
    if (!unread) {
        const QMutexLocker lock(&m_mutex);
        m_last = {key, type};
    }
    return type;
}

QMimeType FileKinds::lookUpMimeType(const FileItem &item, const FileItem::Stat &stat, Reading reading,
                                    bool &contentUnread)
{
    const FileItem::Stat *st = &stat;
    if (st->isLink)
        return m_db.mimeTypeForName(QStringLiteral("inode/symlink"));
    const QByteArray nativeName = item.nativeName();
    if (st->isFolder) {
        if (FileItem::isPackageName(nativeName)) {
            const QMimeType byName = m_db.mimeTypeForFile(item.name(), QMimeDatabase::MatchExtension);
            if (byName.isValid() && !byName.isDefault())
                return byName;
        }
        return m_db.mimeTypeForName(QStringLiteral("inode/directory"));
    }
    if (!st->isRegular) {
        struct stat full;
        if (LongPath::stat(item.nativePath(), &full, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISFIFO(full.st_mode))
                return m_db.mimeTypeForName(QStringLiteral("inode/fifo"));
            if (S_ISCHR(full.st_mode))
                return m_db.mimeTypeForName(QStringLiteral("inode/chardevice"));
            if (S_ISBLK(full.st_mode))
                return m_db.mimeTypeForName(QStringLiteral("inode/blockdevice"));
            if (S_ISSOCK(full.st_mode))
                return m_db.mimeTypeForName(QStringLiteral("inode/socket"));
        }
        return m_db.mimeTypeForName(QStringLiteral("application/octet-stream"));
    }
    if (st->length == 0)
        return m_db.mimeTypeForName(QStringLiteral("application/x-zerosize"));

    const qsizetype dot = nativeName.lastIndexOf('.');
    // Letter case stays in the key: some rules tell "x.C" from "x.c".
    const QString key = dot > 0 && extensionDecides(item.name()) ? QString::fromUtf8(nativeName.mid(dot + 1))
                                                                 : QString();
    QList<QMimeType> claimants;
    bool claimantsKnown = false;
    if (!key.isEmpty()) {
        const QMutexLocker lock(&m_mutex);
        auto it = m_byExtension.constFind(key);
        if (it != m_byExtension.constEnd())
            return *it;
        auto shared = m_sharedExtensions.constFind(key);
        if (shared != m_sharedExtensions.constEnd()) {
            claimants = *shared;
            claimantsKnown = true;
        }
    }
    QMimeType type = m_db.mimeTypeForFile(item.name(), QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault() && !claimantsKnown) {
        claimants = m_db.mimeTypesForFileName(item.name());
        if (!claimedByMediaOfTwoKinds(claimants))
            claimants.clear();
        if (!key.isEmpty() && !claimants.isEmpty()) {
            const QMutexLocker lock(&m_mutex);
            m_sharedExtensions.insert(key, claimants);
        }
    }
    // No extension rule, or one that two kinds of media claim (".otf" is a
    // font and an ODF template): look at the content, as file managers do.
    // Not cached by extension, since the content decides.
    if (!type.isValid() || type.isDefault() || !claimants.isEmpty()) {
        const FileKey file{item.nativePath(), st->device, st->inode, st->mtimeSecs, st->length};
        {
            const QMutexLocker lock(&m_mutex);
            const auto known = m_byContent.constFind(file);
            if (known != m_byContent.constEnd())
                return *known;
        }
        if (reading == Reading::NameOnly) {
            contentUnread = true;
            return type;
        }
        return typeByContent(item, file, type, claimants);
    }
    if (!key.isEmpty()) {
        const QMutexLocker lock(&m_mutex);
        m_byExtension.insert(key, type);
    }
    return type;
}

bool FileKinds::claimedByMediaOfTwoKinds(const QList<QMimeType> &types)
{
    // Types of one medium ("text/x-python", "text/x-python3") are close
    // enough that the name may decide, and reading every such file would
    // cost a listing of source folders dearly.
    for (const QMimeType &type : types) {
        if (type.name().section(QLatin1Char('/'), 0, 0) != types.front().name().section(QLatin1Char('/'), 0, 0))
            return true;
    }
    return false;
}

QMimeType FileKinds::chosenByContent(const QMimeType &byContent, const QMimeType &byName,
                                     const QList<QMimeType> &claimants)
{
    if (claimants.isEmpty())
        return byContent.isValid() ? byContent : byName;
    // The claimant the content is, or the one claimant it agrees with: an
    // OpenType font with TrueType outlines reads as a TrueType font, of which
    // an OpenType font is one kind.
    QMimeType agreeing;
    int agreeingCount = 0;
    for (const QMimeType &claimant : claimants) {
        if (claimant == byContent)
            return claimant;
        if (byContent.isValid() && (byContent.inherits(claimant.name()) || claimant.inherits(byContent.name()))) {
            agreeing = claimant;
            ++agreeingCount;
        }
    }
    return agreeingCount == 1 ? agreeing : byName;
}

QMimeType FileKinds::typeByContent(const FileItem &item, const FileKey &key, const QMimeType &byName,
                                   const QList<QMimeType> &claimants)
{
    // A head that cannot be read tells nothing: asked about no bytes, the
    // database would call the file empty, so the type by name (or the
    // generic one) stays.
    const std::optional<QByteArray> head = RegularFile::readHead(item.nativePath(), 512);
    if (!head || head->isEmpty())
        return byName;
    const QMimeType type = chosenByContent(m_db.mimeTypeForData(*head), byName, claimants);
    // Bounded, for a program that stays open while folders come and go.
    constexpr qsizetype kKept = 4096;
    const QMutexLocker lock(&m_mutex);
    if (m_byContent.size() >= kKept)
        m_byContent.clear();
    m_byContent.insert(key, type);
    return type;
}

QString FileKinds::kindText(const FileItem &item)
{
    const auto st = item.stat();
    return st ? kindText(item, *st) : QString();
}

QString FileKinds::kindText(const FileItem &item, const FileItem::Stat &stat, Reading reading, bool *contentUnread)
{
    const QMimeType type = mimeTypeOf(item, stat, reading, contentUnread);
    if (!type.isValid())
        return {};
    {
        const QMutexLocker lock(&m_mutex);
        auto it = m_kinds.constFind(type.name());
        if (it != m_kinds.constEnd())
            return *it;
    }
    QString comment = type.comment();
    if (!comment.isEmpty())
        comment[0] = comment[0].toUpper();
    const QMutexLocker lock(&m_mutex);
    m_kinds.insert(type.name(), comment);
    return comment;
}
