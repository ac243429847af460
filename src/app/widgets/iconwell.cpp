/*
 * Keeps one picture and paints it scaled to fill the whole widget over a transparent background;
 * an empty picture paints nothing.
 */
#include "widgets/iconwell.h"

#include <QPainter>

IconWell::IconWell(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void IconWell::setBackdrop(const Picture &picture)
{
    m_picture = picture;
    update();
}

void IconWell::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    m_picture.toIcon().paint(&p, rect());
}
