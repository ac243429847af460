/*
 * Lays out four elided labels in one row: summary, message, watch sign and kinds sign. setPart
 * shows the summary or message label only while its text is non-empty, so clearing a text hides
 * its label. The two signs keep the fixed texts set in the constructor and are only shown or
 * hidden. shownText joins the elided texts of the labels that are not hidden.
 */
#include "widgets/statusstrip.h"

#include "text/localized.h"
#include "widgets/elidedlabel.h"

#include <QHBoxLayout>

namespace {

// Each part starts hidden. The Ignored horizontal policy makes the layout disregard the text's
// size hint, so widths come from the stretch factors alone.
ElidedLabel *part(const QString &name, QWidget *parent)
{
    auto *label = new ElidedLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Shortened rather than pushing the others out of the strip.
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->hide();
    return label;
}

} // namespace

StatusStrip::StatusStrip(QWidget *parent)
    : QWidget(parent)
    , m_summary(part(QStringLiteral("StatusSummary"), this))
    , m_message(part(QStringLiteral("StatusMessage"), this))
    , m_watchSign(part(QStringLiteral("WatchSign"), this))
    , m_kindsSign(part(QStringLiteral("KindsSign"), this))
{
    setObjectName(QStringLiteral("StatusStrip"));
    m_watchSign->setText(Localized::kNotFollowingFolder());
    m_watchSign->setForegroundRole(QPalette::PlaceholderText);
    m_kindsSign->setText(Localized::kReadingKinds());
    m_kindsSign->setForegroundRole(QPalette::PlaceholderText);
    m_kindsSign->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The counts take what they need first; the message and the sign share
    // the rest.
    layout->addWidget(m_summary, 2);
    // Hidden labels take no room. With all four shown in 630 pixels, the three 16-pixel gaps leave
    // 582, split 2:3:2:1 into about 145, 218, 145 and 73.
    layout->addWidget(m_message, 3);
    layout->addWidget(m_watchSign, 2);
    layout->addWidget(m_kindsSign, 1);
}

namespace {

void setPart(ElidedLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

void StatusStrip::setSummary(const QString &text)
{
    setPart(m_summary, text);
}

QString StatusStrip::summary() const
{
    return m_summary->text();
}

void StatusStrip::showMessage(const QString &text)
{
    setPart(m_message, text);
}

void StatusStrip::clearMessage()
{
    setPart(m_message, QString());
}

QString StatusStrip::message() const
{
    return m_message->text();
}

void StatusStrip::setReadingKinds(bool reading)
{
    m_kindsSign->setVisible(reading);
}

bool StatusStrip::isReadingKinds() const
{
    // isHidden rather than isVisible, so the answer follows setReadingKinds even while the strip
    // itself is not on screen.
    return !m_kindsSign->isHidden();
}

QLabel *StatusStrip::kindsSign() const
{
    return m_kindsSign;
}

QLabel *StatusStrip::watchSign() const
{
    return m_watchSign;
}

QString StatusStrip::shownText() const
{
    QStringList parts;
    for (const ElidedLabel *label : {m_summary, m_message, m_watchSign, m_kindsSign}) {
        // Same test as isReadingKinds, so parts of a strip not yet shown are still reported.
        if (!label->isHidden())
            parts << label->shownText();
    }
    return parts.join(QStringLiteral(" | "));
}
