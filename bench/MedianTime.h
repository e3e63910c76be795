#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// The median wall time of a piece of work over a number of rounds, in
// milliseconds; the work gets the round's index.
template <class F> double medianMs(int rounds, F &&work) {
  std::vector<double> times;
  times.reserve(rounds);
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer t;
    t.start();
    work(i);
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
