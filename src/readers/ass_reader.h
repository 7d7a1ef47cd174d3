// ASS reader: the Dialogue lines of the [Events] section become cues.
#pragma once

#include <string>
#include <string_view>

#include "readers/ass_events.h"
#include "readers/cue.h"

namespace tav {

// Cues of a decoded ASS document, sorted by start: the cues of the events `forEachAssEvent` finds
// with the reader's walk whose times parse and fit 32 bits, whose end is after the start and
// whose Text shows words. A cue's alignment is its event's own "\an" or "\a" tag, else its
// style's Alignment (assEventAlignment). Never fails; empty when nothing is found.
CueList readAss(std::u16string_view text);
// readAss of a text it takes over and releases: a last event of plain text that fills nearly
// all of the text is made in the text's storage instead of a copy of it.
CueList readAssInPlace(std::u16string text);

// A Text field as plain text: override blocks "{...}" removed (an unclosed "{" stays), text
// in drawing mode ("{\p1}" up to "{\p0}" or the end) removed, "\N" and "\n" made line
// breaks, "\h" a no-break space (U+00A0), lines trimmed, empty lines dropped.
std::u16string cleanAssText(std::u16string_view text);
// True when a Text field holds no override block and no escape: its plain text is then its
// lines normalised, and no walk over it is needed.
bool isPlainAssText(std::u16string_view text);

// True when an event of the reader's walk has times the reader accepts and a Text that shows
// anything, a drawing ("{\p1}m 0 0 l ...") included: something a copy of the file shows.
bool hasShownAssEvent(std::u16string_view document);

}  // namespace tav
