// The one line that shows a long run's progress on a terminal, rewritten in place on standard
// error and erased before the summary.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// The text of the line: "변환 중 12/340, 실패 1: films/movie.smi" (the failures only when there
// are some), control characters escaped, cut in front of the name so that it takes fewer than
// `columns` columns (a terminal wraps a line that fills its last column).
std::u16string progressText(size_t done, size_t found, size_t failures, std::u16string_view current, size_t columns);

// Shows progressText on standard error when it is a terminal, from half a second after its
// making on (a short run shows nothing), each time the text changes. Main thread only.
class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();  // erase()
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void show(size_t done, size_t found, size_t failures, std::u16string_view current);
  // Removes the line, leaving the cursor at the start of an empty line.
  void erase();

 private:
  const bool terminal_;
  const std::chrono::steady_clock::time_point start_;
  std::u16string shown_;
};

}  // namespace tav
