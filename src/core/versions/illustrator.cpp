#include "versions/illustrator.h"

#include "files/filedescriptor.h"
#include "files/regularfile.h"
#include "versions/creatorname.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORLEX_X86_SIMD 1
#endif

namespace Illustrator {

namespace {

constexpr char kMarkerLower[] = "%%ai8_creatorversion:";
constexpr qsizetype kMarkerLength = sizeof(kMarkerLower) - 1;
// The marker's last byte, ':', sits this far after its first.
constexpr qsizetype kColonOffset = kMarkerLength - 1;

// Large enough that read() calls cost nothing next to the copying, small
// enough to stay in the core's own cache while it is searched.
constexpr qsizetype kMaxBlock = qsizetype(1) << 20;
constexpr qsizetype kMinBlock = qsizetype(64) << 10;
constexpr qsizetype kPage = 4096;
// Room in front of the block for the bytes carried over from the previous
// one, so the block itself stays page aligned for read().
constexpr qsizetype kCarryRoom = 64;
static_assert(kCarryRoom >= kMarkerLength);

// A real comment line is a few dozen bytes. Only this much of it is kept, so
// that a comment line of gigabytes costs no memory; a longer one is cut here.
constexpr qsizetype kMaxCommentLine = 4096;

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool equalsMarker(const char *p)
{
    for (qsizetype i = 0; i < kMarkerLength; ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != kMarkerLower[i])
            return false;
    }
    return true;
}

// The first position in [p, last] where the marker could begin: "%%" with a
// colon twenty bytes on. None of the three bytes has a letter case, and in
// binary content the triple almost never occurs by chance, so the exact,
// case-blind comparison runs rarely. Reads up to last + kColonOffset.
const char *findCandidateScalar(const char *p, const char *last)
{
    for (; p <= last; ++p) {
        if (p[0] == '%' && p[1] == '%' && p[kColonOffset] == ':')
            return p;
    }
    return nullptr;
}

#ifdef QUORLEX_X86_SIMD
__attribute__((target("avx2"))) inline __m256i candidateMask(const char *q)
{
    const __m256i percent = _mm256_set1_epi8('%');
    const __m256i a = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q)), percent);
    const __m256i b = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 1)), percent);
    const __m256i c = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + kColonOffset)),
                                        _mm256_set1_epi8(':'));
    return _mm256_and_si256(_mm256_and_si256(a, b), c);
}

__attribute__((target("avx2"))) const char *findCandidateAvx2(const char *p, const char *last)
{
    // Two vectors per round halve the branches on the common, empty result.
    while (last - p >= 63) {
        const __m256i m0 = candidateMask(p);
        const __m256i m1 = candidateMask(p + 32);
        const __m256i any = _mm256_or_si256(m0, m1);
        if (!_mm256_testz_si256(any, any)) {
            const quint64 bits = quint64(quint32(_mm256_movemask_epi8(m0)))
                | (quint64(quint32(_mm256_movemask_epi8(m1))) << 32);
            return p + __builtin_ctzll(bits);
        }
        p += 64;
    }
    while (last - p >= 31) {
        const unsigned bits = unsigned(_mm256_movemask_epi8(candidateMask(p)));
        if (bits)
            return p + __builtin_ctz(bits);
        p += 32;
    }
    return findCandidateScalar(p, last);
}

const char *findCandidateSse2(const char *p, const char *last)
{
    const __m128i percent = _mm_set1_epi8('%');
    const __m128i colon = _mm_set1_epi8(':');
    while (last - p >= 15) {
        const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), percent);
        const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1)), percent);
        const __m128i c = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + kColonOffset)), colon);
        const unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(a, b), c)));
        if (bits)
            return p + __builtin_ctz(bits);
        p += 16;
    }
    return findCandidateScalar(p, last);
}
#endif

using FindCandidate = const char *(*)(const char *, const char *);

FindCandidate pickFindCandidate()
{
#ifdef QUORLEX_X86_SIMD
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return findCandidateAvx2;
    return findCandidateSse2;
#else
    return findCandidateScalar;
#endif
}

const FindCandidate findCandidate = pickFindCandidate();

// Reads what is there; EINTR is retried. A negative result is a read error.
qsizetype readSome(int fd, char *into, qsizetype size)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size_t(size));
        if (n >= 0 || errno != EINTR)
            return qsizetype(n);
    }
}

// Scans lines from the start of the file for the creator comment and returns
// that line without its end marker. Lines end at CR, LF or CRLF, in any mix.
//
// Rather than walking every line, the search looks for the marker itself and
// accepts it only at a line start; lines that are not the comment never
// matter. The time limit is checked once per block and once more when the
// comment is found. Since the clock only moves forward, that gives the same
// answer as checking before every line: the comment counts exactly when the
// scan reaches it within the limit.
std::optional<QByteArray> findCommentLine(const FileItem &item, qint64 limitMicros, const Clock &clock,
                                          qint64 startMicros)
{
    if (item.isNull())
        return std::nullopt;
    struct stat st;
    // A FIFO or device named like a document is never opened.
    const FileDescriptor fd(RegularFile::open(item.nativePath(), &st));
    if (fd.get() < 0)
        return std::nullopt;
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    auto timedOut = [&] { return limitMicros > 0 && clock() - startMicros > limitMicros; };
    // Never past the size the file had when it was opened: a file that
    // keeps growing ends the scan too, with no time limit as with one.
    qint64 left = qint64(st.st_size);
    auto readOn = [&](char *into, qsizetype size) {
        const qsizetype n = readSome(fd.get(), into, qsizetype(std::min<qint64>(size, left)));
        if (n > 0)
            left -= n;
        return n;
    };

    const qsizetype expected = qsizetype(std::min<off_t>(st.st_size + 1, kMaxBlock));
    const qsizetype block = std::clamp((expected + kMinBlock - 1) / kMinBlock * kMinBlock, kMinBlock, kMaxBlock);
    // The block starts on a page boundary, which suits the kernel's copy; the
    // carried bytes go just in front of it.
    const std::unique_ptr<char[]> storage(new char[size_t(kPage + kCarryRoom + block)]);
    char *const blockStart = storage.get() + kCarryRoom
        + (kPage - (reinterpret_cast<quintptr>(storage.get() + kCarryRoom) % kPage)) % kPage;

    char *data = blockStart;        // first byte held (carried bytes come before the block)
    qsizetype held = 0;             // bytes held from `data`
    // First position not examined yet. The held bytes' first position is
    // examined only while it is the file's start, so it is a line start.
    qsizetype searchFrom = 0;

    for (;;) {
        if (timedOut())
            return std::nullopt;
        const qsizetype n = readOn(data + held, block - (data + held - blockStart));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return std::nullopt; // what is left is too short to hold the marker
        held += n;

        const char *const last = data + held - kMarkerLength; // last position with room for the marker
        const char *p = data + searchFrom;
        while (p <= last && (p = findCandidate(p, last)) != nullptr) {
            const bool lineStart = p == data || isLineEnd(p[-1]);
            if (!lineStart || !equalsMarker(p)) {
                ++p;
                continue;
            }
            if (timedOut())
                return std::nullopt;

            // Collect the line up to its end, across blocks if it must.
            QByteArray line;
            const char *from = p;
            qsizetype available = data + held - p;
            for (;;) {
                const qsizetype room = kMaxCommentLine - line.size();
                const qsizetype look = std::min(available, room);
                const char *end = std::find_if(from, from + look, isLineEnd);
                line.append(from, end - from);
                if (end < from + look || line.size() >= kMaxCommentLine)
                    return line;
                const qsizetype more = readOn(blockStart, block);
                if (more < 0)
                    return std::nullopt;
                if (more == 0)
                    return line;
                from = blockStart;
                available = more;
            }
        }

        // Keep the tail that might still begin a marker; its first position
        // has been examined already.
        if (held >= kMarkerLength) {
            char *const carried = blockStart - kMarkerLength;
            std::memmove(carried, data + held - kMarkerLength, size_t(kMarkerLength));
            data = carried;
            held = kMarkerLength;
            searchFrom = 1;
        } else {
            // Fewer bytes than a marker so far: keep them where they are and
            // read on behind them.
            searchFrom = 0;
        }
    }
}

// Digits at the start of a part; a part that does not begin with one is 0.
qint64 leadingInteger(const QString &part)
{
    qint64 value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

constexpr ProductNames::Entry kNamed[] = {
    {QLatin1StringView("CS"), {11, 0}},       {QLatin1StringView("CS2"), {12, 0}},
    {QLatin1StringView("CS3"), {13, 0}},      {QLatin1StringView("CS4"), {14, 0}},
    {QLatin1StringView("CS5"), {15, 0}},      {QLatin1StringView("CS5.1"), {15, 1}},
    {QLatin1StringView("CS6"), {16, 0}},      {QLatin1StringView("CC"), {17, 0}},
    {QLatin1StringView("CC 2014"), {18, 0}},  {QLatin1StringView("CC 2015"), {19, 0}},
    {QLatin1StringView("CC 2015.3"), {20, 0}}, {QLatin1StringView("CC 2017"), {21, 0}},
    {QLatin1StringView("CC 2018"), {22, 0}},  {QLatin1StringView("CC 2019"), {23, 0}},
};
// From 24 on a release is named by its year.
constexpr qint64 kYearOffset = 1996;
const ProductNames::Names kNames{kNamed, 24 + kYearOffset, kYearOffset};

// The product name by the Part's rules, from the major and minor version,
// the two parts as written and the number shown in parentheses.
QString appName(qint64 major, qint64 minor, const QString &part1, const QString &part2, const QString &display)
{
    const auto named = [&](QLatin1StringView name) { return name + QStringLiteral(" (") + display + QLatin1Char(')'); };
    if (major <= 0)
        return {};
    if (major <= 4)
        return part1;
    if (major == 5)
        return minor <= 0 ? QStringLiteral("5") : part1 + QLatin1Char('.') + part2;
    if (major <= 10)
        return part1 + QStringLiteral(" (") + display + QLatin1Char(')');
    // Any point release of CS5 is named by its own number.
    if (major == 15 && minor > 0)
        return QStringLiteral("CS5.") + part2 + QStringLiteral(" (") + display + QLatin1Char(')');
    const QLatin1StringView name = ProductNames::tableName({major, 0}, kNames);
    if (!name.isEmpty())
        return named(name);
    if (major > std::numeric_limits<qint64>::max() - kYearOffset)
        return {};
    return QString::number(major + kYearOffset) + QStringLiteral(" (") + display + QLatin1Char(')');
}

} // namespace

qint64 steadyMicros()
{
    // A vDSO read, no system call; it runs about once per megabyte scanned.
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::optional<QString> creatorVersion(const FileItem &item, qint64 limitSecs, const Clock &clock)
{
    const qint64 start = limitSecs > 0 ? clock() : 0;
    const std::optional<QByteArray> comment = findCommentLine(item, limitSecs > 0 ? limitSecs * 1000000 : 0,
                                                              clock, start);
    if (!comment)
        return std::nullopt;
    QString version = QString::fromUtf8(*comment);
    const qsizetype prefix = version.indexOf(QLatin1String("%%AI8_CreatorVersion: "), 0, Qt::CaseInsensitive);
    if (prefix >= 0)
        version.remove(prefix, 22);
    // The file's own text goes into the Kind column: no control or
    // direction characters, as with every creator.
    version = CreatorName::cleaned(version);
    return version;
}

QString kindOfVersion(const QString &version)
{
    const QString name = version.isEmpty() ? QString() : GetAppName(version);
    return name.isEmpty() ? QString() : QStringLiteral("Illustrator ") + name;
}

QString GetKind(const FileItem &item, const QString &, qint64 limitSecs, const Clock &clock)
{
    const QString kind = kindOfVersion(creatorVersion(item, limitSecs, clock).value_or(QString()));
    return kind.isEmpty() ? item.systemKind() : kind;
}

QString GetAppName(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return {};
    const bool exactlyTwo = parts.size() == 2;
    const QString &part1 = parts.at(0);
    const QString &part2 = parts.at(1);
    const QString display = exactlyTwo ? part1 : part1 + QLatin1Char('.') + part2;
    return appName(leadingInteger(part1), leadingInteger(part2), part1, part2, display);
}

const ProductNames::Names &productNames()
{
    return kNames;
}

QString label(const Release &release)
{
    // As a header of three parts reads, "15.0.0": the number in parentheses
    // is always major.minor.
    const QString part1 = QString::number(release.major);
    const QString part2 = QString::number(release.minor);
    const QString name = release.minor < 0
        ? QString()
        : appName(release.major, release.minor, part1, part2, part1 + QLatin1Char('.') + part2);
    return name.isEmpty() ? QString() : QStringLiteral("Illustrator ") + name;
}

} // namespace Illustrator
