/*
 * Builds a job sheet's listing: a name-sorted tree filled and expanded up to a row ceiling, with
 * totals from a Tally fed each row once. When expansion stops short of the whole tree, a second
 * tree is filled without the ceiling and walked only to count. The totals then cover everything
 * within the depth limit while the pages stay capped. The stop function is checked between phases,
 * and any stop gives null.
 */
#include "listing/jobsheet.h"

#include <QByteArray>

#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace JobSheet {

void Tally::add(const ListingNode &node)
{
    if (node.isFolder) {
        ++m_totals.folders;
    } else {
        ++m_totals.files;
        m_totals.bytes += node.length;
    }
    m_versions.add(node);
}

Totals Tally::totals() const
{
    // The running counts are copied, so totals() may be asked for more than once; the version
    // counts are attached to the copy.
    Totals totals = m_totals;
    totals.versions = m_versions.counts();
    return totals;
}

std::unique_ptr<Listing> list(const FileItem &folder, ListingOptions options, int depthLimit, qint64 ceiling,
                              const std::function<bool()> &stop)
{
    // Every kind as it is, never the guess standing in for one.
    options.readKindsApart = false;
    // An empty stop function counts as never stopping.
    auto stopped = [&stop] { return stop && stop(); };
    auto listing = std::make_unique<Listing>();
    listing->tree = std::make_unique<ListingTree>();
    ListingTree &tree = *listing->tree;
    tree.setOptions(options);
    tree.reset(folder);
    tree.setSortOrder({ListingTree::ByName, false});
    const ListingTree::StopBefore withinCeiling = ListingTree::stopPast(ceiling);
    // A failed fill, or a stop during or right after it, gives null.
    if (!tree.fill(tree.root(), [&](qint64 rows) { return withinCeiling(rows) || stopped(); }) || stopped())
        return nullptr;
    tree.sortChildren(tree.root());
    const bool whole = tree.expandWithin(ceiling, depthLimit) == ListingTree::Expansion::Complete;
    if (stopped())
        return nullptr;

    Tally tally(options);
    if (whole) {
        tree.forEachRow([&tally](const ListingNode &node) { tally.add(node); });
    } else {
        // The pages stop at the ceiling; the totals go on through the
        // whole tree, walked without being held, as --summary walks it.
        ListingTree all;
        all.setOptions(options);
        all.reset(folder);
        // Filled without the row predicate, so the count is not cut off at the ceiling.
        if (!all.fill(all.root()))
            return nullptr;
        all.walkAll(
            [&](const ListingNode &node, ListingTree::Step step) {
                if (step != ListingTree::Step::Close)
                    tally.add(node);
                // Returning false ends the walk once stop asks; the check below then gives null.
                return !stopped();
            },
            depthLimit);
        if (stopped())
            return nullptr;
    }
    listing->totals = tally.totals();
    const qint64 items = listing->totals.files + listing->totals.folders;
    // Clamped at zero so that the sheet never reports a negative number of rows left out.
    listing->totals.rowsLeftOut = qMax<qint64>(0, items - tree.rowCount());
    return listing;
}

QString userName()
{
    const uid_t uid = ::getuid();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when the system sets no size; 16384 bytes is used then.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        const QString login = QString::fromLocal8Bit(found->pw_name);
        // The GECOS field: the full name, then office and telephone after
        // commas.
        const QString full = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "")
                                 .section(QLatin1Char(','), 0, 0)
                                 .trimmed();
        // A GECOS of "Full Name,Room,Phone" with the login "fn" gives "Full Name (fn)"; an empty
        // first field, or one equal to the login, gives the login alone.
        return full.isEmpty() || full == login ? login : full + QStringLiteral(" (") + login + QLatin1Char(')');
    }
    // Reached when the password database has no entry: USER, then LOGNAME, then the numeric uid.
    for (const char *variable : {"USER", "LOGNAME"}) {
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    }
    return QString::number(uid);
}

} // namespace JobSheet
