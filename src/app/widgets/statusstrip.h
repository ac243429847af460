// The strip below the list, as a file manager's status bar: on the left what
// the list holds and what is selected, beside it a message for the user, and
// on the right the quiet sign that kinds are still being read. Each part is
// set on its own and none hides another; a part too long for its room is
// shortened, with the whole text as its tooltip.
#pragma once

#include <QWidget>

class ElidedLabel;
class QLabel;

class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    explicit StatusStrip(QWidget *parent = nullptr);

    // The counts and the selection; an empty text shows nothing.
    void setSummary(const QString &text);
    QString summary() const;

    // A message stays until it is cleared or another replaces it.
    void showMessage(const QString &text);
    void clearMessage();
    QString message() const;

    void setReadingKinds(bool reading);
    bool isReadingKinds() const;
    QLabel *kindsSign() const;
    // Shown once the list no longer follows its folder by itself; hidden by
    // its owner when a new folder is listed.
    QLabel *watchSign() const;

    // What the strip shows now at its present width, its parts joined by
    // " | ": for tests and accessibility.
    QString shownText() const;

private:
    ElidedLabel *m_summary;
    ElidedLabel *m_message;
    ElidedLabel *m_watchSign;
    ElidedLabel *m_kindsSign;
};
