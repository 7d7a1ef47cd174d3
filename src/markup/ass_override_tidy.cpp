// tidyOverrides: removes reset blocks that are immediately undone.
//
// The rule is six replacements, each "reset block, then a run of line breaks and {...}
// blocks, then a setter of the same property" -> "the run and the setter", applied left to
// right over the whole text (colour, italic, bold, underline, strike-out, size) and repeated
// until nothing changes. Applied literally that takes one pass per removed reset
// ("{\i1}{\i0}" x 100,000 needs 100,000 passes over the whole text). This file gives the same
// text by walking the text once and playing the passes on a small model, in O(n log n).
//
// The model (positions are those of the input text):
// - An item is a line break or a block from "{" to the first "}" after it. The colour
//   replacement is case-insensitive, so for it a backslash with a lower-case "n" is a line
//   break too; for the other five only "\N" is. Items read from a position form a chain, and
//   a chain cannot jump over a position right after a "}". So the colour chains from the
//   ends of all resets that touch form one path (a region), regions never overlap and are
//   independent. The chains of the other kinds are the pieces of that path between "\n"
//   items (segments).
// - Reset blocks hold a single "{": they never overlap, and deleting one never creates one.
//   A reset is either a block of the path (a node) or, when an earlier "{" has no "}" before
//   it, lies inside the block of the node that starts at that earlier "{".
// - A reset is removable while a live setter node of its kind lies at or after its end on
//   its chain. The removable resets of one kind in one region (colour) or segment (others)
//   are a prefix of them in text order, and one pass removes exactly the first.
// - Deleting a node reset removes that node. Deleting a reset inside the block of node x
//   makes x's block run on to the end of the next block node t, which leaves the path
//   (with the line breaks between: a swallowed "\n" joins two segments). Whether a node is a
//   setter never changes: a grown block keeps its colour-setter status, and a block holding
//   two "{" is never one of the exact setters. So setters only disappear, except that a
//   joined segment offers the setters of both pieces.
// Playing the passes per region (kinds in order, one removal per kind and region or segment
// and pass) therefore gives exactly the text that the repeated replacements give.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "markup/ass_override_tidy.h"
#include "markup/ass_tags.h"
#include "text/strings.h"

namespace tav {
namespace {

// In the order of the replacement passes; kColour works on regions, the others on segments.
enum Kind { kColour, kItalic, kBold, kUnderline, kStrikeOut, kSize, kKindCount };

constexpr size_t kNone = SIZE_MAX;

struct Reset {
  size_t pos;
  size_t end;
  int kind;
  bool deleted = false;
};

struct Node {
  size_t pos;
  size_t end;        // current end of the block (grows when a reset inside it goes)
  unsigned setters;  // bit k: the block sets property k again
};

// The resets and setters of one kind in one region, with disjoint sets that skip deleted
// resets forwards and dead setters backwards.
struct KindLists {
  std::vector<size_t> resets;    // reset indices, in text order
  std::vector<size_t> nextLive;  // size resets + 1; a slot points to itself while live
  std::vector<size_t> setters;   // node indices, in text order
  std::vector<size_t> prevLive;  // size setters + 1, shifted by one; slot 0 means none
};

class TidyText {
 public:
  TidyText(std::u16string_view text, int32_t baseFontSize) : text_(text), sizeReset_(assSizeBlock(baseFontSize)) {}

  std::u16string run() {
    findResets();
    size_t next = 0;
    while (next < resets_.size()) next = simulateRegion(next);
    std::u16string out;
    out.reserve(text_.size());
    size_t copied = 0;
    for (const Reset& r : resets_) {
      if (!r.deleted) continue;
      out.append(text_.substr(copied, r.pos - copied));
      copied = r.end;
    }
    out.append(text_.substr(copied));
    return out;
  }

 private:
  int resetKindAt(size_t p, size_t& length) const {
    std::u16string_view rest = text_.substr(p);
    if (rest.size() >= kAssColourReset.size() &&
        equalsIgnoreCase(rest.substr(0, kAssColourReset.size()), kAssColourReset)) {
      length = kAssColourReset.size();
      return kColour;
    }
    static constexpr std::pair<std::u16string_view, Kind> kExact[] = {
        {kAssItalicOff, kItalic}, {kAssBoldOff, kBold}, {kAssUnderlineOff, kUnderline}, {kAssStrikeOutOff, kStrikeOut}};
    for (const auto& [block, kind] : kExact) {
      if (rest.substr(0, block.size()) == block) {
        length = block.size();
        return kind;
      }
    }
    if (rest.substr(0, sizeReset_.size()) == sizeReset_) {
      length = sizeReset_.size();
      return kSize;
    }
    return -1;
  }

  unsigned settersOf(size_t pos, size_t end) const {
    std::u16string_view block = text_.substr(pos, end - pos);
    unsigned bits = 0;
    if (block.size() >= 5 && block[1] == u'\\' && (block[2] == u'c' || block[2] == u'C')) bits |= 1u << kColour;
    if (block == kAssItalicOn) bits |= 1u << kItalic;
    if (block == kAssBoldOn) bits |= 1u << kBold;
    if (block == kAssUnderlineOn) bits |= 1u << kUnderline;
    if (block == kAssStrikeOutOn) bits |= 1u << kStrikeOut;
    if (block.size() >= 6 && block.substr(0, 4) == u"{\\fs") {
      bool digits = true;
      for (size_t i = 4; i + 1 < block.size(); ++i) digits = digits && block[i] >= u'0' && block[i] <= u'9';
      if (digits) bits |= 1u << kSize;
    }
    return bits;
  }

  void findResets() {
    for (size_t p = text_.find(u'{'); p != std::u16string_view::npos; p = text_.find(u'{', p + 1)) {
      size_t length = 0;
      int kind = resetKindAt(p, length);
      if (kind >= 0) resets_.push_back(Reset{p, p + length, kind});
    }
  }

  // Walks the colour path from the end of resets_[first], recording its blocks and, for each
  // run of line breaks between two blocks that holds a "\n", the position of its first "\n"
  // (a run is always swallowed as a whole). Then plays the passes on the resets of that
  // region and returns the index of the first reset after it.
  size_t simulateRegion(size_t first) {
    nodes_.clear();
    breaks_.clear();
    size_t p = resets_[first].end;
    bool runHasBreak = false;
    while (p < text_.size()) {
      if (text_[p] == u'\\' && p + 1 < text_.size() && (text_[p + 1] == u'N' || text_[p + 1] == u'n')) {
        if (text_[p + 1] == u'n' && !runHasBreak) {
          breaks_.push_back(p);
          runHasBreak = true;
        }
        p += 2;
      } else if (text_[p] == u'{') {
        size_t close = text_.find(u'}', p);
        if (close == std::u16string_view::npos) break;
        nodes_.push_back(Node{p, close + 1, settersOf(p, close + 1)});
        p = close + 1;
        runHasBreak = false;
      } else {
        break;
      }
    }
    const size_t stop = p;
    size_t last = first;
    while (last < resets_.size() && resets_[last].end <= stop) ++last;

    for (KindLists& lists : kinds_) {
      lists.resets.clear();
      lists.setters.clear();
    }
    for (size_t i = 0; i < nodes_.size(); ++i)
      for (int k = 0; k < kKindCount; ++k)
        if (nodes_[i].setters & (1u << k)) kinds_[k].setters.push_back(i);
    bool anyWork = false;
    for (size_t r = first; r < last; ++r) {
      kinds_[resets_[r].kind].resets.push_back(r);
      anyWork = anyWork || !kinds_[resets_[r].kind].setters.empty();
    }
    if (anyWork) play();
    return last;
  }

  size_t segmentOf(size_t pos) const {
    return size_t(std::lower_bound(breaks_.begin(), breaks_.end(), pos) - breaks_.begin());
  }

  void play() {
    alive_.assign(nodes_.size(), 1);
    left_.resize(nodes_.size() + 1);
    right_.resize(nodes_.size() + 1);
    for (size_t i = 0; i <= nodes_.size(); ++i) left_[i] = right_[i] = i;
    for (KindLists& lists : kinds_) {
      lists.nextLive.resize(lists.resets.size() + 1);
      for (size_t i = 0; i < lists.nextLive.size(); ++i) lists.nextLive[i] = i;
      lists.prevLive.resize(lists.setters.size() + 1);
      for (size_t i = 0; i < lists.prevLive.size(); ++i) lists.prevLive[i] = i;
    }
    const size_t segmentCount = breaks_.size() + 1;
    segmentParent_.resize(segmentCount);
    groupLast_.resize(segmentCount);
    checked_.assign(segmentCount, 0);
    for (size_t g = 0; g < segmentCount; ++g) segmentParent_[g] = groupLast_[g] = g;
    for (int k = 1; k < kKindCount; ++k) {
      pending_[k].clear();
      for (size_t r : kinds_[k].resets) pending_[k].push_back(segmentOf(resets_[r].end));
    }

    for (size_t pass = 1;; ++pass) {
      bool changed = removeFirstUndone(kColour, kNone, kNone);
      for (int k = 1; k < kKindCount; ++k) {
        candidates_.swap(pending_[k]);
        pending_[k].clear();
        const size_t tag = pass * kKindCount + size_t(k);
        for (size_t g0 : candidates_) {
          size_t g = findSegment(g0);
          if (checked_[g] == tag) continue;
          checked_[g] = tag;
          size_t after = g == 0 ? kNone : breaks_[g - 1];
          size_t upTo = groupLast_[g] == breaks_.size() ? kNone : breaks_[groupLast_[g]];
          if (removeFirstUndone(k, after, upTo)) {
            changed = true;
            pending_[k].push_back(g);
          }
        }
      }
      if (!changed) break;
    }
  }

  // One replacement of kind k on the piece of the path whose resets end after `after` and at
  // or before `upTo` (kNone: no limit): removes the first live reset there when a live setter
  // of the same kind follows its end within the piece.
  bool removeFirstUndone(int k, size_t after, size_t upTo) {
    KindLists& lists = kinds_[k];
    size_t from = 0;
    if (after != kNone)
      from = size_t(std::upper_bound(lists.resets.begin(), lists.resets.end(), after,
                                     [&](size_t v, size_t r) { return v < resets_[r].end; }) -
                    lists.resets.begin());
    size_t r = find(lists.nextLive, from);
    if (r == lists.resets.size()) return false;
    Reset& reset = resets_[lists.resets[r]];
    if (upTo != kNone && reset.end > upTo) return false;
    size_t count = lists.setters.size();
    if (upTo != kNone)
      count = size_t(std::upper_bound(lists.setters.begin(), lists.setters.end(), upTo,
                                      [&](size_t v, size_t n) { return v < nodes_[n].pos; }) -
                     lists.setters.begin());
    size_t s = find(lists.prevLive, count);  // slot s holds setter s - 1
    if (s == 0 || nodes_[lists.setters[s - 1]].pos < reset.end) return false;
    lists.nextLive[r] = r + 1;
    removeReset(reset);
    return true;
  }

  void removeReset(Reset& reset) {
    reset.deleted = true;
    size_t at = nodeIndexFrom(reset.pos);  // first node at or after the reset
    if (at < nodes_.size() && alive_[at] && nodes_[at].pos == reset.pos) {
      kill(at);
      return;
    }
    // Not a node: when it sits inside the block of the live node before it, that block now
    // runs on to the end of the next block node, which leaves the path.
    size_t before = at == 0 ? 0 : find(left_, at);  // slot i holds node i - 1
    if (before == 0 || nodes_[before - 1].end != reset.end) return;
    size_t after = find(right_, nodeIndexFrom(reset.end));
    if (after == nodes_.size()) return;  // cannot happen: a setter node follows a removable reset
    for (size_t b = segmentOf(reset.end); b < breaks_.size() && breaks_[b] < nodes_[after].pos; ++b)
      joinSegments(b, b + 1);
    nodes_[before - 1].end = nodes_[after].end;
    kill(after);
  }

  // Joins the segment groups holding a and b (b after a); the group keeps its first segment
  // as its representative and is checked again by every kind.
  void joinSegments(size_t a, size_t b) {
    a = findSegment(a);
    b = findSegment(b);
    if (a == b) return;
    segmentParent_[b] = a;
    groupLast_[a] = groupLast_[b];
    for (int k = 1; k < kKindCount; ++k) pending_[k].push_back(a);
  }

  size_t findSegment(size_t g) { return find(segmentParent_, g); }

  // The representative of i in a disjoint-set forest, with path halving.
  static size_t find(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  }

  size_t nodeIndexFrom(size_t pos) const {
    return size_t(std::lower_bound(nodes_.begin(), nodes_.end(), pos,
                                   [](const Node& n, size_t v) { return n.pos < v; }) -
                  nodes_.begin());
  }

  void kill(size_t i) {
    alive_[i] = 0;
    left_[i + 1] = i;
    right_[i] = i + 1;
    for (int k = 0; k < kKindCount; ++k) {
      if (!(nodes_[i].setters & (1u << k))) continue;
      KindLists& lists = kinds_[k];
      size_t s = size_t(std::lower_bound(lists.setters.begin(), lists.setters.end(), i) - lists.setters.begin());
      lists.prevLive[s + 1] = s;
    }
  }

  std::u16string_view text_;
  std::u16string sizeReset_;
  std::vector<Reset> resets_;
  // Per region:
  std::vector<Node> nodes_;
  std::vector<size_t> breaks_;  // first "\n" of each run of line breaks holding one
  std::array<KindLists, kKindCount> kinds_;
  std::vector<char> alive_;
  std::vector<size_t> left_;   // nearest live node at or before: slot i + 1 for node i, 0 = none
  std::vector<size_t> right_;  // nearest live node at or after: slot i, nodes_.size() = none
  std::vector<size_t> segmentParent_, groupLast_, checked_;
  std::array<std::vector<size_t>, kKindCount> pending_;  // segments to check (kinds 1 to 5)
  std::vector<size_t> candidates_;
};

}  // namespace

std::u16string tidyOverrides(std::u16string_view text, int32_t baseFontSize) {
  if (text.find(u'{') == std::u16string_view::npos) return std::u16string(text);
  return TidyText(text, baseFontSize).run();
}

}  // namespace tav
