// Kinds read apart: rows come with the system's kind, and a worker reads the
// documents' own (a version, or a type only the content tells). As answers
// arrive the sort by Kind and the column fit follow them, a few times a
// second rather than once per answer, and a quiet sign tells that some are
// still being read.
#include "models/listingmodel.h"
#include "widgets/listbox.h"
#include "widgets/statusstrip.h"
#include "window/window1.h"

#include <QLabel>
#include <QTimer>

namespace {

// Long enough to gather a burst of answers into one re-sort, short enough to
// read as immediate.
constexpr int kFollowDelayMs = 150;

} // namespace

void Window1::startKindFollow()
{
    m_kindsFollow = new QTimer(this);
    m_kindsFollow->setSingleShot(true);
    m_kindsFollow->setInterval(kFollowDelayMs);
    connect(m_kindsFollow, &QTimer::timeout, this, &Window1::followKinds);
    connect(m_listing, &ListingModel::kindsLeftChanged, this, [this](int left) {
        m_statusStrip->setReadingKinds(left > 0);
        // Not restarted by each answer, so a steady flow still shows.
        if (!m_kindsFollow->isActive())
            m_kindsFollow->start();
    });
}

void Window1::followKinds()
{
    if (m_listBox->rowCount() == 0)
        return;
    if (m_listBox->sortColumn() == ListingModel::KindColumn)
        m_listBox->sort();
    AdjustColumnWidth();
}
