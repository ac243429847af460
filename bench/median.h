// The median time of a measured step, in milliseconds, after three warm-up
// runs that are not counted.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double medianMs(int runs, const std::function<void()> &setUp, const std::function<void()> &measured)
{
    std::vector<double> times;
    for (int i = 0; i < runs + 3; ++i) {
        setUp();
        QElapsedTimer t;
        t.start();
        measured();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i >= 3)
            times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
