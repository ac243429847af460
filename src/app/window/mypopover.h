// A one-line notice in a small transient popup attached to a view. It closes
// when the user clicks elsewhere; a new notice replaces the one on screen.
#pragma once

#include <QFrame>
#include <QObject>
#include <QPointer>

class QLabel;

class MyPopover : public QObject
{
    Q_OBJECT
public:
    explicit MyPopover(QObject *parent = nullptr);
    ~MyPopover() override;

    void Show(const QString &text, QWidget *view, bool isError, double fontSize);
    void Close();

    // The popup on screen (or the last one, once the user has closed it).
    QFrame *popover() const { return pw; }
    QLabel *label() const;
    bool isShown() const { return pw && pw->isVisible(); }

    // Red for errors; otherwise the text colour that reads on the appearance.
    static QColor textColour(bool isError, bool darkAppearance);
    // Room around the label: 24 points left and right, 14 above and below,
    // but only 13 on the right after a final "。", whose glyph carries its
    // own space.
    static QMargins marginsFor(const QString &text);

private:
    QPointer<QFrame> pw;
    QPointer<QWidget> vc;
};
