// The long-path form of a Windows path text (pure text work, tested on every system).
#pragma once

#include <string>
#include <string_view>

namespace tav {

// The text to open on Windows: "\\?\" for local paths over 247 units, "\\?\UNC\" for
// network paths, anything already prefixed unchanged.
std::u16string longPathForm(std::u16string_view pathText);

}  // namespace tav
