// isBoldClass asked cue after cue: cues of one class come in long runs (a language group is
// mostly one class), so the answer is looked up again only when the class name changes.
#pragma once

#include <string_view>

#include "readers/smi_style_sheet.h"

namespace tav {

class ClassBold {
 public:
  explicit ClassBold(const SmiStyleSheet& sheet) : sheet_(sheet) {}

  // isBoldClass(className, sheet). The name must outlive the next call (a cue's className).
  bool operator()(std::u16string_view className) {
    if (!known_ || className != last_) {
      last_ = className;
      bold_ = isBoldClass(className, sheet_);
      known_ = true;
    }
    return bold_;
  }

 private:
  const SmiStyleSheet& sheet_;
  std::u16string_view last_;
  bool bold_ = false;
  bool known_ = false;
};

}  // namespace tav
