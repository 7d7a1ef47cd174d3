/*
 * Adds the Windows long-path prefix. Already-prefixed text stays as it is, "\\" network paths get
 * the UNC form, and other paths get the prefix only past 247 units.
 */
#include "platform/long_path.h"

namespace tav {

std::u16string longPathForm(std::u16string_view text) {
  if (text.substr(0, 4) == u"\\\\?\\") return std::u16string(text);
  if (text.substr(0, 2) == u"\\\\") return u"\\\\?\\UNC\\" + std::u16string(text.substr(2));
  if (text.size() > 247) return u"\\\\?\\" + std::u16string(text);
  return std::u16string(text);
}

}  // namespace tav
