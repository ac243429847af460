// Times in milliseconds: one run of a step, the median of several, and the
// median of a measured step after three warm-up runs that are not counted.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double timeMs(const std::function<void()> &measured)
{
    QElapsedTimer t;
    t.start();
    measured();
    return double(t.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double medianMs(int runs, const std::function<void()> &setUp, const std::function<void()> &measured)
{
    std::vector<double> times;
    for (int i = 0; i < runs + 3; ++i) {
        setUp();
        const double ms = timeMs(measured);
        if (i >= 3)
            times.push_back(ms);
    }
    return median(times);
}
