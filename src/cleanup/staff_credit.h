// Staff credits in the languages subtitles come in, and the signs of fansub groups. Read in
// the same shape as the English and Korean credits: a staff word as a label ("Tradução: …",
// ":תרגום"), a staff word and its "by" before a short name ("Subtítulos por …"), a short cue of
// staff words alone ("ترجمة", "Tradução e Legendas"), and a sign with few words beside it (an
// IRC channel, a fansub group). A staff word inside a sentence is dialogue.
#pragma once

#include <string_view>

namespace tav {

// True when `text` (one cue) is such a staff credit or fansub sign.
bool isStaffCreditText(std::u16string_view text);

}  // namespace tav
