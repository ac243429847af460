/*
 * Shows a text in a Qt::Popup frame owned by the view's window. Show closes any current popup,
 * builds a label sized to its text plus margins, and places the frame just above the view, kept on
 * the screen. pw and vc are QPointers to the frame and its content, so they become null if Qt
 * deletes those widgets. Close closes the frame, schedules its deletion and clears both pointers.
 * The destructor deletes the frame at once.
 */
#include "window/mypopover.h"

#include "environment/appearance.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

MyPopover::MyPopover(QObject *parent)
    : QObject(parent)
{
}

MyPopover::~MyPopover()
{
    delete pw;
}

QColor MyPopover::textColour(bool isError, bool darkAppearance)
{
    if (isError)
        return QColor(Qt::red);
    return darkAppearance ? QColor(Qt::white) : QColor(Qt::black);
}

QMargins MyPopover::marginsFor(const QString &text)
{
    // 0x3002 is the ideographic full stop.
    const bool endsWithFullStop = text.endsWith(QChar(0x3002));
    return QMargins(24, 14, endsWithFullStop ? 13 : 24, 14);
}

QLabel *MyPopover::label() const
{
    return vc ? vc->findChild<QLabel *>() : nullptr;
}

void MyPopover::Show(const QString &text, QWidget *view, bool isError, double fontSize)
{
    if (pw)
        Close();

    auto *popup = new QFrame(view ? view->window() : nullptr, Qt::Popup);
    popup->setObjectName(QStringLiteral("MyPopover"));
    // The frame is not deleted when an outside click closes it, so popover() still returns it
    // until Close or the next Show.
    popup->setAttribute(Qt::WA_DeleteOnClose, false);
    popup->setFrameShape(QFrame::StyledPanel);

    auto *content = new QWidget(popup);
    auto *label = new QLabel(content);
    label->setAutoFillBackground(false);
    label->setFrameShape(QFrame::NoFrame);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = QApplication::font();
    // The size is rounded and kept at least 1, so 0.4 gives 1 pixel.
    font.setPixelSize(qMax(1, qRound(fontSize)));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour(isError, Appearance::isDarkMode()));
    label->setPalette(palette);
    label->setText(text);
    label->adjustSize();

    const QMargins m = marginsFor(text);
    label->move(m.left(), m.top());
    content->setGeometry(0, 0, label->width() + m.left() + m.right(), label->height() + m.top() + m.bottom());
    popup->resize(content->size());
    vc = content;
    pw = popup;

    // The notice stands on the top edge of the view, over the part of it that
    // is as wide as the notice, starting at the view's left.
    QPoint at(0, 0);
    if (view) {
        // Puts the frame's bottom on the view's top-left corner: a view at global (100, 300) with
        // a 40-pixel frame gives (100, 260).
        at = view->mapToGlobal(QPoint(0, 0)) - QPoint(0, popup->height());
        if (const QScreen *screen = view->screen()) {
            const QRect area = screen->availableGeometry();
            // qMax keeps the upper bound from falling below the left edge, so a frame wider than
            // the available area is pinned to its left.
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup->width())));
            at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - popup->height())));
        }
    }
    popup->move(at);
    popup->show();
}

void MyPopover::Close()
{
    if (!pw)
        return;
    pw->close();
    // deleteLater defers deletion to the event loop.
    pw->deleteLater();
    pw = nullptr;
    vc = nullptr;
}
