// The moment by which one document's reader gives up, on the steady clock
// the Illustrator scan measures its limit with.
#pragma once

#include "versions/illustrator.h"

#include <QtGlobal>

#include <utility>

class Deadline
{
public:
    // No limit when `limitSecs` is 0 or less. Tests give a clock of their
    // own to show where a reader looks at it.
    explicit Deadline(qint64 limitSecs, Illustrator::Clock clock = Illustrator::steadyMicros)
        : m_clock(std::move(clock))
        , m_end(limitSecs > 0 ? m_clock() + limitSecs * 1000000 : 0)
    {
    }
    bool passed() const { return m_end > 0 && m_clock() > m_end; }

private:
    Illustrator::Clock m_clock;
    qint64 m_end;
};
