// The moment by which one document's reader gives up, on the steady clock
// the Illustrator scan measures its limit with.
#pragma once

#include "versions/illustrator.h"

#include <QtGlobal>

class Deadline
{
public:
    // No limit when `limitSecs` is 0 or less.
    explicit Deadline(qint64 limitSecs)
        : m_end(limitSecs > 0 ? Illustrator::steadyMicros() + limitSecs * 1000000 : 0)
    {
    }
    bool passed() const { return m_end > 0 && Illustrator::steadyMicros() > m_end; }

private:
    qint64 m_end;
};
