// Windows implementation of the platform operations (kernel32, shell32, user32).
//
// Every Win32 failure becomes the Error platform.h promises, with GetLastError() of the call
// that failed; no call throws or ends the program. Files are opened through
// longPathForm, so paths longer than MAX_PATH work. Sections follow platform.h: arguments,
// messages, files, temporary folder, named locks, time, environment, code pages, paths.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/win32_args.h"
#include "platform/long_path.h"

namespace tav::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

namespace {

// Wide-character views of UTF-16 text; both are 16-bit code units on Windows.
const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

HANDLE toHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
intptr_t fromHandle(HANDLE h) { return reinterpret_cast<intptr_t>(h); }
const intptr_t kNoHandle = fromHandle(INVALID_HANDLE_VALUE);

// The text handed to CreateFileW and friends: long paths get their "\\?\" prefix.
std::u16string openName(const std::filesystem::path& path) { return longPathForm(pathText(path)); }

// True for a handle to an ordinary file on disk: not a pipe, console or other device, not a
// directory and not a link (reparse point) opened in its own right.
bool isRegularDiskFile(HANDLE h) {
  if (GetFileType(h) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// The Error of a failed call: its kind and GetLastError(), read at once.
Error lastError(ErrorKind kind) { return Error{kind, int(GetLastError())}; }

// ReadFile and WriteFile move at most a DWORD per call; larger requests are split by the
// callers' loops (a short count is allowed by the contract).
DWORD clampToDword(size_t n) { return DWORD(std::min<size_t>(n, size_t(1) << 30)); }

}  // namespace

// ---- Arguments --------------------------------------------------------------------------

std::optional<std::vector<std::u16string>> commandLineArguments() {
  int count = 0;
  LPWSTR* vector = CommandLineToArgvW(GetCommandLineW(), &count);
  if (vector == nullptr) return std::nullopt;
  std::vector<std::u16string> args;
  for (int i = 0; i < count; ++i) {
    const wchar_t* arg = vector[i] != nullptr ? vector[i] : L"";
    args.emplace_back(reinterpret_cast<const char16_t*>(arg));
  }
  LocalFree(vector);
  return args;
}

// ---- Messages ---------------------------------------------------------------------------

void showMessage(const std::u16string& text, const std::u16string& title, MessageIcon icon, const std::u16string&) {
  const UINT style = MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION);
  MessageBoxW(nullptr, wide(text), wide(title), style);
}

// ---- Files ------------------------------------------------------------------------------

InputFile::InputFile() : handle_(kNoHandle) {}
InputFile::~InputFile() {
  if (handle_ != kNoHandle) CloseHandle(toHandle(handle_));
}

Result<void> InputFile::open(const std::filesystem::path& path) {
  if (handle_ != kNoHandle) {
    CloseHandle(toHandle(handle_));
    handle_ = kNoHandle;
  }
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open: it is no input file.
  HANDLE h = CreateFileW(wide(openName(path)), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError(ErrorKind::Open);
  // A device name (CON, a pipe ...) would block or make no sense as a subtitle.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return Error{ErrorKind::Open, ERROR_BAD_FILE_TYPE};
  }
  handle_ = fromHandle(h);
  return {};
}

Result<void> InputFile::openOwnFile(const std::filesystem::path& path) {
  if (handle_ != kNoHandle) {
    CloseHandle(toHandle(handle_));
    handle_ = kNoHandle;
  }
  // The queue file: shared as its writers share it; a link is opened as itself and refused.
  HANDLE h = CreateFileW(wide(openName(path)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError(ErrorKind::Open);
  if (!isRegularDiskFile(h)) {
    CloseHandle(h);
    return Error{ErrorKind::Open, ERROR_BAD_FILE_TYPE};
  }
  handle_ = fromHandle(h);
  return {};
}

Result<uint64_t> InputFile::size() {
  LARGE_INTEGER size;
  if (handle_ == kNoHandle) return Error{ErrorKind::Size, ERROR_INVALID_HANDLE};
  if (!GetFileSizeEx(toHandle(handle_), &size)) return lastError(ErrorKind::Size);
  if (size.QuadPart < 0) return Error{ErrorKind::Size, 0};
  return uint64_t(size.QuadPart);
}

Result<void> InputFile::seek(uint64_t offset) {
  if (handle_ == kNoHandle) return Error{ErrorKind::Read, ERROR_INVALID_HANDLE};
  if (offset > uint64_t(INT64_MAX)) return Error{ErrorKind::Read, ERROR_NEGATIVE_SEEK};
  LARGE_INTEGER distance;
  distance.QuadPart = LONGLONG(offset);
  if (!SetFilePointerEx(toHandle(handle_), distance, nullptr, FILE_BEGIN)) return lastError(ErrorKind::Read);
  return {};
}

Result<size_t> InputFile::read(char* buffer, size_t capacity) {
  if (handle_ == kNoHandle) return Error{ErrorKind::Read, ERROR_INVALID_HANDLE};
  DWORD n = 0;
  if (!ReadFile(toHandle(handle_), buffer, clampToDword(capacity), &n, nullptr)) return lastError(ErrorKind::Read);
  return size_t(n);
}

OutputFile::OutputFile() : handle_(kNoHandle) {}
OutputFile::~OutputFile() { close(); }

void OutputFile::close() {
  if (handle_ != kNoHandle) CloseHandle(toHandle(handle_));
  handle_ = kNoHandle;
}

Result<OutputFile::Created> OutputFile::createNew(const std::filesystem::path& path, unsigned) {
  close();
  const std::u16string name = openName(path);
  // CREATE_NEW fails on any existing entry of that name (a link included) instead of
  // replacing it.
  HANDLE h = CreateFileW(wide(name), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return Created::Exists;
    // A directory of that name is refused with "access denied"; it still is a taken name.
    if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide(name)) != INVALID_FILE_ATTRIBUTES)
      return Created::Exists;
    return Error{ErrorKind::Create, int(error)};
  }
  handle_ = fromHandle(h);
  return Created::Ok;
}

Result<void> OutputFile::openForAppend(const std::filesystem::path& path) {
  close();
  // The program's own files (queue, log): a link is opened as itself and then refused, so
  // nothing is ever written through it. FILE_READ_ATTRIBUTES serves that check only.
  HANDLE h = CreateFileW(wide(openName(path)), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError(ErrorKind::Create);
  if (!isRegularDiskFile(h)) {
    CloseHandle(h);
    return Error{ErrorKind::Create, ERROR_BAD_FILE_TYPE};
  }
  handle_ = fromHandle(h);
  return {};
}

Result<size_t> OutputFile::write(const char* data, size_t size) {
  if (handle_ == kNoHandle) return Error{ErrorKind::Write, ERROR_INVALID_HANDLE};
  DWORD n = 0;
  if (!WriteFile(toHandle(handle_), data, clampToDword(size), &n, nullptr)) return lastError(ErrorKind::Write);
  return size_t(n);
}

Result<uint64_t> fileSizeByName(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide(openName(path)), GetFileExInfoStandard, &data)) return lastError(ErrorKind::Size);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Error{ErrorKind::Size, ERROR_DIRECTORY};
  return (uint64_t(data.nFileSizeHigh) << 32) | uint64_t(data.nFileSizeLow);
}

void deleteFile(const std::filesystem::path& path) { DeleteFileW(wide(openName(path))); }

// ---- Temporary folder -------------------------------------------------------------------

std::filesystem::path ensureTemporaryFolder() {
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, buffer);
  // 0 is failure; a value above the buffer size is the size it would have needed.
  if (n == 0 || n > MAX_PATH) return {};
  return std::filesystem::path(std::wstring(buffer, n));
}

// ---- Named locks ------------------------------------------------------------------------
// Named mutexes; the names come with their "Local\" namespace (one per logon session).

NamedLock::NamedLock() : handle_(0) {}
NamedLock::~NamedLock() { release(); }

Result<NamedLock::Claim> NamedLock::tryClaim(const std::u16string& name) {
  release();
  HANDLE h = CreateMutexW(nullptr, TRUE, wide(name));
  if (h == nullptr) return lastError(ErrorKind::Lock);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // Someone else created it first; this handle does not own it.
    CloseHandle(h);
    return Claim::HeldElsewhere;
  }
  handle_ = fromHandle(h);
  return Claim::Owned;
}

Result<void> NamedLock::acquire(const std::u16string& name) {
  release();
  HANDLE h = CreateMutexW(nullptr, FALSE, wide(name));
  if (h == nullptr) return lastError(ErrorKind::Lock);
  // WAIT_ABANDONED (a holder died) hands the mutex over just as WAIT_OBJECT_0 does.
  WaitForSingleObject(h, INFINITE);
  handle_ = fromHandle(h);
  return {};
}

void NamedLock::release() {
  if (handle_ != 0) {
    ReleaseMutex(toHandle(handle_));
    CloseHandle(toHandle(handle_));
  }
  handle_ = 0;
}

// ---- Time -------------------------------------------------------------------------------

LocalTime localTime() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void sleepMilliseconds(int ms) { Sleep(DWORD(std::max(ms, 0))); }

// The Windows heap keeps freed blocks for reuse by itself.
void keepHeapAcrossFiles() {}

// ---- Environment ------------------------------------------------------------------------

std::optional<std::string> environmentVariable(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] == '\0') return std::nullopt;
  return std::string(v);
}

// ---- Code pages -------------------------------------------------------------------------

namespace {
// Appends the conversion of one piece whose length fits the API's int count.
bool appendConverted(const char* bytes, int count, unsigned codePage, std::u16string& out) {
  const int needed = MultiByteToWideChar(codePage, 0, bytes, count, nullptr, 0);
  if (needed <= 0) return false;
  const size_t start = out.size();
  out.resize(start + size_t(needed));
  const int done = MultiByteToWideChar(codePage, 0, bytes, count, reinterpret_cast<wchar_t*>(&out[start]), needed);
  if (done <= 0) {
    out.resize(start);
    return false;
  }
  out.resize(start + size_t(done));
  return true;
}
}  // namespace

std::u16string decodeCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  std::u16string out;
  if (bytes.size() <= size_t(INT_MAX)) {
    if (!appendConverted(bytes.data(), int(bytes.size()), codePage, out)) return {};
    return out;
  }
  // The API counts bytes in an int: a larger input is converted in pieces that end on a
  // character boundary (a double-byte lead byte is never separated from its trail byte).
  constexpr size_t kPiece = size_t(1) << 28;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t limit = std::min(bytes.size(), pos + kPiece);
    size_t end = pos;
    if (limit == bytes.size()) {
      end = limit;
    } else {
      while (end < limit) {
        const size_t step = IsDBCSLeadByteEx(codePage, BYTE(bytes[end])) ? 2 : 1;
        if (end + step > limit) break;
        end += step;
      }
      if (end == pos) end = limit;
    }
    if (!appendConverted(bytes.data() + pos, int(end - pos), codePage, out)) return {};
    pos = end;
  }
  return out;
}

// ---- Paths ------------------------------------------------------------------------------
// The native form is already UTF-16; copying code units keeps even unpaired surrogates,
// which Windows allows in names and a UTF conversion would reject.

std::u16string pathText(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  return std::u16string(native.begin(), native.end());
}

std::filesystem::path pathFromText(std::u16string_view text) {
  return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

// ---- Saving outputs ----------------------------------------------------------------------
// Every call takes the long-path form, so a deep folder saves like a shallow one.

unsigned InputFile::permissions() { return 0666; }

Result<void> OutputFile::finish() {
  if (handle_ == kNoHandle) return Error{ErrorKind::Write, 0};
  HANDLE h = toHandle(handle_);
  handle_ = kNoHandle;
  if (!CloseHandle(h)) return lastError(ErrorKind::Write);
  return {};
}

Result<void> truncateOwnFile(const std::filesystem::path& path, uint64_t size) {
  HANDLE h = CreateFileW(wide(openName(path)), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError(ErrorKind::Truncate);
  LARGE_INTEGER at;
  at.QuadPart = LONGLONG(size);
  Result<void> result;
  if (!isRegularDiskFile(h)) result = Error{ErrorKind::Truncate, ERROR_BAD_FILE_TYPE};
  else if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) result = lastError(ErrorKind::Truncate);
  CloseHandle(h);
  return result;
}

bool nameExists(const std::filesystem::path& path) {
  return GetFileAttributesW(wide(openName(path))) != INVALID_FILE_ATTRIBUTES;
}

Result<Moved> moveToNewName(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::u16string target = openName(to);
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  if (MoveFileExW(wide(openName(from)), wide(target), 0)) return Moved::Done;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Moved::NameTaken;
  if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide(target)) != INVALID_FILE_ATTRIBUTES)
    return Moved::NameTaken;
  return Error{ErrorKind::Move, int(error)};
}

// Long paths open through longPathForm.
std::filesystem::path openablePath(const std::filesystem::path& path) { return path; }

int outOfMemoryCode() { return ERROR_NOT_ENOUGH_MEMORY; }

// The program has no console to show a reason on.
std::u16string systemErrorText(int) { return {}; }

uint64_t currentProcessId() { return uint64_t(GetCurrentProcessId()); }

bool processIsGone(uint64_t id) {
  if (id == 0 || id > uint64_t(MAXDWORD)) return false;
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
  if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;  // no process of that id
  const bool ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
  CloseHandle(h);
  return ended;
}

bool deleteUnusedFile(const std::filesystem::path& path) {
  const std::u16string name = openName(path);
  const DWORD attributes = GetFileAttributesW(wide(name));
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
    return false;
  // A file that createNew opened is shared without FILE_SHARE_DELETE: the delete is refused
  // while its writer has it open.
  return DeleteFileW(wide(name)) != 0;
}

size_t fileNameLength(std::u16string_view name) { return name.size(); }

// ---- Command-line conventions and standard error ----------------------------------------

// The explorer starts one process per selected file: runs merge by default, and the options
// are the ones the context-menu commands pass.
CommandLineConventions commandLineConventions() { return {true, false}; }

// A GUI-subsystem program has no console; the message box is its whole report.
void writeOutputText(const std::u16string&) {}
void writeErrorLine(const std::u16string&) {}

bool standardErrorIsTerminal() { return false; }
int standardErrorColumns() { return 0; }
void writeErrorText(const std::u16string&) {}

// ---- Folders and stop requests ------------------------------------------------------------

Result<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder) {
  std::u16string pattern = pathText(folder);
  if (!pattern.empty() && pattern.back() != u'\\' && pattern.back() != u'/') pattern += u'\\';
  pattern += u'*';
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileExW(wide(longPathForm(pattern)), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return lastError(ErrorKind::Open);
  std::vector<FolderEntry> entries;
  DWORD error = ERROR_NO_MORE_FILES;
  for (;;) {
    const std::wstring_view name(found.cFileName);
    if (name != L"." && name != L"..") {
      const DWORD attributes = found.dwFileAttributes;
      // A reparse point (a link or junction) is never entered: no loops.
      const EntryKind kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? EntryKind::Other
                             : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? EntryKind::Folder
                                                                              : EntryKind::File;
      entries.push_back({std::wstring(name), kind, (attributes & FILE_ATTRIBUTE_HIDDEN) != 0});
    }
    if (!FindNextFileW(h, &found)) {
      error = GetLastError();
      break;
    }
  }
  FindClose(h);
  if (error != ERROR_NO_MORE_FILES) return Error{ErrorKind::Open, int(error)};
  return entries;
}

namespace {

std::atomic<int> stopSignal{0};

BOOL WINAPI onConsoleControl(DWORD type) {
  int none = 0;
  // The second request falls through to the default handler, which ends the process.
  return stopSignal.compare_exchange_strong(none, type == CTRL_C_EVENT ? 2 : 15) ? TRUE : FALSE;
}

}  // namespace

void catchStopRequests() { SetConsoleCtrlHandler(onConsoleControl, TRUE); }

int stopRequest() { return stopSignal.load(); }

}  // namespace tav::platform
