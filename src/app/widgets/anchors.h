// Keeps controls at fixed distances from the edges of their container, the
// way controls placed by coordinates are anchored: a control anchored left
// and right stretches with the container, one anchored right only moves.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

class Anchors : public QObject
{
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    // `container`'s size at the time the controls are placed.
    Anchors(QWidget *container, QSize designSize);

    // Places `control` at `rect` (relative to the design size) and keeps it
    // anchored to `edges` from now on. Placing a control again replaces its
    // rectangle and edges.
    void place(QWidget *control, QRect rect, Edges edges);
    // The rectangle `control` was placed at, relative to the design size.
    QRect designRect(const QWidget *control) const;
    Edges edges(const QWidget *control) const;
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QWidget *control;
        QRect rect;
        Edges edges;
    };
    QWidget *m_container;
    QSize m_design;
    QVector<Entry> m_entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors::Edges)
