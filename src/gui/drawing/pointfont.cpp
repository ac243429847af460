#include "drawing/pointfont.h"

#include "drawing/pagesurface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double kMagnification = 100;
constexpr char16_t kEllipsis = 0x2026;

bool hasIdeographs(const QString &family)
{
    return QRawFont::fromFont(QFont(family)).supportsCharacter(QChar(0x65E5));
}

// Whether a PDF reads `family`'s ideographs back as the ideographs. A PDF
// names the character of each glyph it embeds, and Qt takes the lowest code
// point that the font maps onto that glyph: in a font that draws the Kangxi
// radicals (U+2F00...) and the CJK radical supplements with the glyphs of the
// ideographs they look like, 日 reads back as the radical ⽇, and a search
// for the name finds nothing.
bool ideographsReadBack(const QString &family)
{
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    if (!raw.isValid())
        return false;
    auto glyphsOf = [&raw](char16_t first, char16_t last) {
        QString chars;
        for (char16_t c = first; c <= last; ++c)
            chars += QChar(c);
        QList<quint32> glyphs(chars.size());
        int count = int(glyphs.size());
        if (!raw.glyphIndexesForChars(chars.constData(), int(chars.size()), glyphs.data(), &count))
            return QList<quint32>();
        glyphs.resize(count);
        return glyphs;
    };
    QSet<quint32> radicals;
    for (const quint32 g : glyphsOf(0x2E80, 0x2FDF)) {
        if (g != 0)
            radicals.insert(g);
    }
    const QList<quint32> ideographs = glyphsOf(0x4E00, 0x9FFF);
    if (ideographs.isEmpty() || ideographs.first() == 0)
        return false;
    return std::none_of(ideographs.begin(), ideographs.end(), [&](quint32 g) { return radicals.contains(g); });
}

// The fonts that ideographs and kana fall back to on paper, ahead of the
// system's own choice: the first installed Japanese font, and the first
// Chinese one for ideographs that it lacks, whose ideographs read back.
const QStringList &ideographFamilies()
{
    static const QStringList families = [] {
        QStringList chosen;
        for (const auto system : {QFontDatabase::Japanese, QFontDatabase::SimplifiedChinese,
                                   QFontDatabase::TraditionalChinese}) {
            const QStringList candidates = QFontDatabase::families(system);
            if (std::any_of(candidates.begin(), candidates.end(),
                            [&](const QString &f) { return chosen.contains(f); }))
                continue;
            const auto it = std::find_if(candidates.begin(), candidates.end(), ideographsReadBack);
            if (it != candidates.end())
                chosen << *it;
        }
        return chosen;
    }();
    return families;
}

QFont magnified(const QString &name, double points)
{
    QFont f = name == PageSurface::kSystemFont ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(name);
    // The family the name stands for ("Sans Serif" is only an alias), ahead
    // of the fallbacks; behind them when its own ideographs would not read
    // back.
    const QString family = QFontInfo(f).family();
    f.setFamilies(hasIdeographs(family) && !ideographsReadBack(family) ? ideographFamilies() + QStringList{family}
                                                                       : QStringList{family} + ideographFamilies());
    // A pixel size does not depend on any device's resolution.
    f.setPixelSize(qMax(1, qRound(points * kMagnification)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// Characters that a font shows one glyph each, whatever their neighbours:
// no combining marks, no joining or reordering scripts, no controls, no
// direction marks, no surrogates.
bool standsAlone(char16_t c)
{
    bool inScript = false;
    if (c < 0x0300)
        inScript = c >= 0x20 && (c < 0x7F || c > 0x9F);
    else
        inScript = (c >= 0x0370 && c <= 0x0482) || (c >= 0x048A && c <= 0x052F) || (c >= 0x1E00 && c <= 0x1FFF)
            || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x2070 && c <= 0x20CF)
            || (c >= 0x2100 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x3029) || (c >= 0x3030 && c <= 0x3098)
            || (c >= 0x309B && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
            || (c >= 0xFF01 && c <= 0xFFEF);
    if (!inScript)
        return false;
    // Marks attach to their neighbour, and format characters (a soft hyphen)
    // show only where the layout decides, wherever they sit.
    switch (QChar::category(char32_t(c))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return false;
    default:
        return true;
    }
}

} // namespace

// The font's glyph and advance for each character asked for so far.
class PointFont::Glyphs
{
public:
    explicit Glyphs(const QFont &font)
        : m_raw(QRawFont::fromFont(font))
    {
    }

    struct Glyph {
        quint32 index = 0; // 0: the font has none
        double advance = 0;
    };

    Glyph glyph(char16_t c)
    {
        if (c < m_latin.size()) {
            std::optional<Glyph> &g = m_latin[c];
            if (!g)
                g = lookUp(c);
            return *g;
        }
        const auto it = m_others.constFind(c);
        if (it != m_others.constEnd())
            return *it;
        return *m_others.insert(c, lookUp(c));
    }

    // Appends the glyphs of a text that can be drawn from the table, with
    // their pen positions from `origin`, and gives its advance; false, with
    // nothing appended, when it cannot. Without lists it only measures.
    bool layOut(const QString &text, QPointF origin, QList<quint32> *indexes, QList<QPointF> *positions,
                double *advance)
    {
        if (!m_raw.isValid())
            return false;
        const qsizetype start = indexes ? indexes->size() : 0;
        double x = 0;
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            const Glyph g = standsAlone(c) ? glyph(c) : Glyph();
            if (g.index == 0) {
                if (indexes) {
                    indexes->resize(start);
                    positions->resize(start);
                }
                return false;
            }
            if (indexes) {
                indexes->append(g.index);
                positions->append(QPointF(origin.x() + x, origin.y()));
            }
            x += g.advance;
        }
        *advance = x;
        return true;
    }

    const QRawFont &rawFont() const { return m_raw; }

private:
    Glyph lookUp(char16_t c) const
    {
        const QChar ch(c);
        quint32 index = 0;
        int count = 1;
        if (!m_raw.glyphIndexesForChars(&ch, 1, &index, &count) || count != 1 || index == 0)
            return {};
        // Whole units of the magnified font, a hundredth of a point: a PDF
        // writes every glyph's offset out as a number, and a whole one is
        // shorter to write, to compress and to read.
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(QList<quint32>{index});
        return {index, advances.isEmpty() ? 0 : std::round(advances.first().x())};
    }

    QRawFont m_raw;
    std::array<std::optional<Glyph>, 0x100> m_latin;
    QHash<char16_t, Glyph> m_others;
};

PointFont::PointFont(const QString &name, double points)
    : m_name(name)
    , m_points(points)
    , m_font(magnified(name, points))
    , m_metrics(m_font)
    , m_glyphs(std::make_shared<Glyphs>(m_font))
{
}

PointFont::~PointFont() = default;
PointFont::PointFont(const PointFont &) = default;
PointFont &PointFont::operator=(const PointFont &) = default;

double PointFont::width(const QString &text) const
{
    double advance = 0;
    if (m_glyphs->layOut(text, QPointF(), nullptr, nullptr, &advance))
        return advance / kMagnification;
    return m_metrics.horizontalAdvance(text) / kMagnification;
}

QString PointFont::elided(const QString &text, double width, Qt::TextElideMode mode) const
{
    const double room = width * kMagnification;
    double advance = 0;
    if (!m_glyphs->layOut(text, QPointF(), nullptr, nullptr, &advance))
        return m_metrics.elidedText(text, mode, room);
    if (advance <= room)
        return text;
    // As many whole characters as leave room for the ellipsis; in the
    // middle, taken from both ends in turn, so that a name keeps its start
    // and its extension.
    const Glyphs::Glyph ellipsis = m_glyphs->glyph(kEllipsis);
    if (ellipsis.index == 0 || ellipsis.advance > room || (mode != Qt::ElideRight && mode != Qt::ElideMiddle))
        return m_metrics.elidedText(text, mode, room);
    auto advanceOf = [this](QChar c) { return m_glyphs->glyph(c.unicode()).advance; };
    double used = ellipsis.advance;
    qsizetype left = 0;
    qsizetype right = 0;
    bool leftFull = false;
    bool rightFull = mode == Qt::ElideRight;
    while (left + right < text.size() && !(leftFull && rightFull)) {
        const bool fromLeft = rightFull || (!leftFull && left <= right);
        const double next = advanceOf(fromLeft ? text[left] : text[text.size() - 1 - right]);
        if (used + next > room) {
            (fromLeft ? leftFull : rightFull) = true;
            continue;
        }
        used += next;
        ++(fromLeft ? left : right);
    }
    return text.left(left) + QChar(kEllipsis) + text.right(right);
}

namespace {

// Every text of a page is drawn under one transformation, set only when it
// changes: a PDF writes out each change.
void magnify(QPainter &painter, const QTransform &points)
{
    const QTransform scaled = QTransform::fromScale(1 / kMagnification, 1 / kMagnification) * points;
    if (painter.worldTransform() != scaled)
        painter.setWorldTransform(scaled);
}

// In whole units of the magnified font, as the advances are.
QPointF magnifiedPosition(const QPointF &at)
{
    return QPointF(std::round(at.x() * kMagnification), std::round(at.y() * kMagnification));
}

} // namespace

void PointFont::draw(QPainter &painter, const QTransform &points, const QPointF &at, const QString &text) const
{
    if (Run run; addTo(run, at, text)) {
        draw(painter, points, run);
        return;
    }
    magnify(painter, points);
    if (painter.font() != m_font)
        painter.setFont(m_font);
    painter.drawText(magnifiedPosition(at), text);
}

bool PointFont::addTo(Run &run, const QPointF &at, const QString &text) const
{
    double advance = 0;
    return m_glyphs->layOut(text, magnifiedPosition(at), &run.m_indexes, &run.m_positions, &advance);
}

void PointFont::draw(QPainter &painter, const QTransform &points, const Run &run) const
{
    if (run.isEmpty())
        return;
    magnify(painter, points);
    QGlyphRun glyphs;
    glyphs.setRawFont(m_glyphs->rawFont());
    glyphs.setRawData(run.m_indexes.constData(), run.m_positions.constData(), int(run.m_indexes.size()));
    painter.drawGlyphRun(QPointF(), glyphs);
}
