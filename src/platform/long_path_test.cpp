/*
 * Checks longPathForm at the 247/248-unit boundary and for network, already-prefixed and short
 * drive paths.
 */
#include "platform/long_path.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(LongPath, PrefixesLongAndNetworkPathsOnly) {
  // Only the 248-unit path gets a prefix.
  std::u16string p247(247, u'a'), p248(248, u'a');
  EXPECT_EQ(longPathForm(p247), p247);
  EXPECT_EQ(longPathForm(p248), u"\\\\?\\" + p248);
  EXPECT_EQ(longPathForm(u"\\\\server\\share\\a.srt"), u"\\\\?\\UNC\\server\\share\\a.srt");
  EXPECT_EQ(longPathForm(u"\\\\?\\C:\\a.srt"), u"\\\\?\\C:\\a.srt");
  EXPECT_EQ(longPathForm(u"C:\\a.srt"), u"C:\\a.srt");
}

}  // namespace
}  // namespace tav
