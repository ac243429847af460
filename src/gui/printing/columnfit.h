// The arithmetic of fitting the Kind column, apart from measuring text.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <cmath>

namespace ColumnFit {

// 40 points of room beyond the widest text, halves rounded up, never below
// the column's minimum width.
inline qint64 kindWidth(double widestText, qint64 minimumWidth)
{
    const qint64 k = qint64(std::floor(40.0 + widestText + 0.5));
    return k < minimumWidth ? minimumWidth : k;
}

inline QString widthsText(qint64 kindWidth)
{
    return QStringLiteral("*,134,70,%1,0,0").arg(kindWidth);
}

// Widths of texts in one font, remembered: the Kind column holds few
// distinct texts, and fitting runs after every opening and closing.
class TextWidths
{
public:
    double width(const QFont &font, const QString &text)
    {
        if (font != m_font) {
            m_font = font;
            m_metrics = QFontMetricsF(font);
            m_widths.clear();
        }
        auto it = m_widths.constFind(text);
        if (it != m_widths.constEnd())
            return *it;
        if (m_widths.size() > 4096)
            m_widths.clear();
        return *m_widths.insert(text, m_metrics.horizontalAdvance(text));
    }

private:
    QFont m_font;
    QFontMetricsF m_metrics{QFont()};
    QHash<QString, double> m_widths;
};

} // namespace ColumnFit
