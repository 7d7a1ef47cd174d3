#include "text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace tav {
namespace {

// The members of the program's white-space set, for use inside a character class.
constexpr char16_t kSpaceMembers[] =
    u"\\t\\n\\x0B\\f\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}"
    u"\\x{3000}\\x{feff}";

// Per-thread match resources: a match block large enough for any of our patterns and a JIT
// stack that may grow far beyond the 32 KB default (long runs of override blocks need it).
struct ThreadMatchState {
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* stack = nullptr;
  ThreadMatchState() {
    data = pcre2_match_data_create(64, nullptr);
    context = pcre2_match_context_create(nullptr);
    stack = pcre2_jit_stack_create(32 * 1024, 256 * 1024 * 1024, nullptr);
    if (stack != nullptr) pcre2_jit_stack_assign(context, nullptr, stack);
    // Our patterns are linear scans, but a lazy scan over megabytes takes more steps than
    // the default limit of ten million allows.
    pcre2_set_match_limit(context, 0xFFFFFFFFu);
    pcre2_set_heap_limit(context, 1024 * 1024);  // KiB, for the interpreter fallback
  }
  ~ThreadMatchState() {
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
  }
};

// The states live in one process-wide list and each thread keeps only a plain pointer to its
// own. A thread_local object with a destructor crashes worker threads at exit in the mingw-w64
// build (its destructor can run after the thread's emulated TLS block is freed). A thread's
// state is therefore freed at process exit, not at thread exit; a run starts only a handful
// of threads.
ThreadMatchState& threadState() {
  thread_local ThreadMatchState* state = nullptr;
  if (state == nullptr) {
    static std::mutex listMutex;
    static std::vector<std::unique_ptr<ThreadMatchState>> states;
    auto created = std::make_unique<ThreadMatchState>();
    std::lock_guard<std::mutex> lock(listMutex);
    states.push_back(std::move(created));
    state = states.back().get();
  }
  return *state;
}

}  // namespace

std::u16string translateEcmaPattern(std::u16string_view p) {
  std::u16string out;
  out.reserve(p.size() + 64);
  bool inClass = false;
  for (size_t i = 0; i < p.size(); ++i) {
    char16_t c = p[i];
    if (c == u'\\' && i + 1 < p.size()) {
      char16_t n = p[i + 1];
      ++i;
      if (n == u's') {
        if (inClass) {
          out += kSpaceMembers;
        } else {
          out += u"[";
          out += kSpaceMembers;
          out += u"]";
        }
      } else if (n == u'S' && !inClass) {
        out += u"[^";
        out += kSpaceMembers;
        out += u"]";
      } else {
        out.push_back(c);
        out.push_back(n);
      }
      continue;
    }
    if (inClass) {
      if (c == u']') inClass = false;
      out.push_back(c);
      continue;
    }
    if (c == u'[') {
      inClass = true;
      out.push_back(c);
      // A "]" right after "[" or "[^" is a literal in PCRE2 but closes an empty class in
      // ECMAScript; none of our patterns use either form.
      if (i + 1 < p.size() && p[i + 1] == u'^') {
        out.push_back(u'^');
        ++i;
      }
      continue;
    }
    if (c == u'.') {
      out += u"[^\\n\\r\\x{2028}\\x{2029}]";
      continue;
    }
    out.push_back(c);
  }
  return out;
}

Regex::Regex(std::u16string_view pattern, int flags) {
  std::u16string translated = translateEcmaPattern(pattern);
  uint32_t options = PCRE2_DOLLAR_ENDONLY;
  if (flags & kIgnoreCase) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                             options, &error, &offset, nullptr);
  if (code == nullptr) {
    std::fprintf(stderr, "tavrinel: bad pattern (error %d at %zu)\n", error, size_t(offset));
    std::abort();
  }
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);  // interpreter if no JIT
  code_ = code;
}

Regex::~Regex() { pcre2_code_free(static_cast<pcre2_code*>(code_)); }

bool Regex::run(std::u16string_view subject, size_t start, unsigned options, RegexMatch& match) const {
  if (start > subject.size()) return false;
  ThreadMatchState& st = threadState();
  auto* code = static_cast<pcre2_code*>(code_);
  // An empty view may have a null data pointer, which PCRE2 rejects.
  static const char16_t kEmpty[1] = {0};
  const char16_t* data = subject.data() != nullptr ? subject.data() : kEmpty;
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(data), subject.size(), start, options,
                       st.data, st.context);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) {
    PCRE2_UCHAR buffer[160];
    pcre2_get_error_message(rc, buffer, 160);
    std::string msg = "regular expression failed: ";
    for (size_t i = 0; i < 160 && buffer[i] != 0; ++i) msg.push_back(char(buffer[i] & 0x7F));
    throw RegexError(msg);
  }
  uint32_t groups = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(st.data);
  uint32_t pairs = pcre2_get_ovector_count(st.data);
  match.offsets_.assign(2 * (groups + 1), RegexMatch::npos);
  for (uint32_t g = 0; g <= groups && g < pairs && g < uint32_t(rc); ++g) {
    if (ov[2 * g] == PCRE2_UNSET) continue;
    match.offsets_[2 * g] = ov[2 * g];
    match.offsets_[2 * g + 1] = ov[2 * g + 1];
  }
  return true;
}

bool Regex::search(std::u16string_view subject, size_t start, RegexMatch& match) const {
  return run(subject, start, 0, match);
}

bool Regex::contains(std::u16string_view subject) const {
  RegexMatch m;
  return run(subject, 0, 0, m);
}

bool Regex::fullMatch(std::u16string_view subject, RegexMatch& match) const {
  // Anchored at both ends, with backtracking into shorter alternatives as ECMAScript's
  // whole-string match requires.
  return run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, match);
}

bool Regex::fullMatch(std::u16string_view subject) const {
  RegexMatch m;
  return fullMatch(subject, m);
}

std::u16string Regex::replaceAll(std::u16string_view subject, std::u16string_view replacement) const {
  std::u16string out;
  out.reserve(subject.size());
  size_t copied = 0;
  RegexMatch m;
  size_t pos = 0;
  while (pos <= subject.size() && search(subject, pos, m)) {
    out.append(subject.substr(copied, m.position() - copied));
    for (size_t i = 0; i < replacement.size(); ++i) {
      char16_t c = replacement[i];
      if (c == u'$' && i + 1 < replacement.size()) {
        char16_t n = replacement[i + 1];
        if (n == u'$') {
          out.push_back(u'$');
          ++i;
          continue;
        }
        if (n == u'&') {
          out.append(m.str(subject));
          ++i;
          continue;
        }
        if (n >= u'0' && n <= u'9') {
          size_t group = n - u'0';
          size_t used = 1;
          if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9') {
            size_t two = group * 10 + (replacement[i + 2] - u'0');
            if (two < m.count()) {
              group = two;
              used = 2;
            }
          }
          if (group >= 1 && group < m.count()) {
            out.append(m.str(subject, group));
            i += used;
            continue;
          }
        }
      }
      out.push_back(c);
    }
    copied = m.end();
    if (m.length() == 0) {
      if (m.end() < subject.size()) out.push_back(subject[m.end()]);
      copied = m.end() + 1;
      pos = m.end() + 1;
    } else {
      pos = m.end();
    }
  }
  if (copied < subject.size()) out.append(subject.substr(copied));
  return out;
}

}  // namespace tav
