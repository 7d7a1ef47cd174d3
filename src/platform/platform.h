// Every operating-system operation the program uses, named by purpose. Exactly one
// implementation file is compiled: posix.cpp on Linux, win32.cpp on Windows. Nothing outside
// this folder includes an operating-system header.
//
// All functions may be called from any thread unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tav::platform {

enum class MessageIcon { Information, Warning };
// Shows the run's report. Linux: `text` and one "\n" on standard output as UTF-8, then, when
// `dialogText` is not empty and a graphical session is there, `dialogText` in a zenity or
// kdialog window (the first one installed; waited for; its absence or failure changes nothing
// else). Windows: `text` in a modal message box, its only report.
void showMessage(const std::u16string& text, const std::u16string& title, MessageIcon icon,
                 const std::u16string& dialogText);

// A file opened for reading, shared with writers and deleters. Closed by the destructor.
class InputFile {
 public:
  InputFile();
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens an input: only a regular file is one (Open; a directory or device too).
  Result<void> open(const std::filesystem::path& path);
  // Opens one of the program's own files in the temporary folder: a link, or anything but a
  // regular file, is refused (Open), and the open never blocks.
  Result<void> openOwnFile(const std::filesystem::path& path);
  // The file's size in bytes (Size when it cannot be determined or is negative).
  Result<uint64_t> size();
  // Moves to an absolute offset from the start (Read).
  Result<void> seek(uint64_t offset);
  // Reads up to `capacity` bytes: how many came, 0 at the end of the file (Read).
  Result<size_t> read(char* buffer, size_t capacity);
  // Reads exactly `count` bytes, in as many reads as the system needs (Read; code 0 when the
  // file ends first).
  Result<void> readExactly(char* buffer, size_t count);
  // Reads from the current position to the end of the file, in as many reads as the system
  // needs (Read), but never more than `limit` bytes (TooLarge when more are there, also when
  // the file grows past the limit while it is read).
  Result<std::string> readAll(size_t limit = SIZE_MAX);
  // The file's read and write permission bits (0666 where the system has no such bits).
  unsigned permissions();

 private:
  intptr_t handle_;
};

// A file opened for writing. Closed by the destructor.
class OutputFile {
 public:
  enum class Created { Ok, Exists };
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates a new file; never opens, truncates or replaces an existing entry of that name
  // (Exists, a normal outcome), and never follows a link (Create). `permissions` (Linux:
  // read/write bits, narrowed by the umask) are the new file's; Windows has none to set.
  // While it stays open, the file counts as in use for deleteUnusedFile.
  Result<Created> createNew(const std::filesystem::path& path, unsigned permissions = 0666);
  // Opens for appending, creating the file when it is missing; a link, or anything but a
  // regular file, is refused (Create), and the open never blocks.
  Result<void> openForAppend(const std::filesystem::path& path);
  // Writes up to `size` bytes: how many went out (Write).
  Result<size_t> write(const char* data, size_t size);
  // Writes all of `bytes`, in as many writes as the system needs (Write; code 0 when a write
  // takes nothing).
  Result<void> writeAll(std::string_view bytes);
  void close();
  // Closes the file and says whether everything written reached it (Write: a delayed write
  // error, as on a full network share, shows only here; code 0 when nothing was open).
  Result<void> finish();

 private:
  intptr_t handle_;
};

// Cuts one of the program's own files (see InputFile::openOwnFile) back to `size` bytes
// (Truncate).
Result<void> truncateOwnFile(const std::filesystem::path& path, uint64_t size);

// ---- Saving outputs ----------------------------------------------------------------------

// True when an entry (of any kind, a dangling link too) has this name; an entry whose
// existence cannot be told counts as missing (creation with Created::Exists still guards).
bool nameExists(const std::filesystem::path& path);

enum class Moved { Done, NameTaken };
// Gives the file `from` the name `to` in the same folder, never replacing an entry that has
// that name (NameTaken, `from` untouched), and never showing `to` before it holds all of
// `from`. Linux: renameat2 with RENAME_NOREPLACE, else a hard link and unlink; where the file
// system has neither (FAT, exFAT), a plain rename made while holding an exclusive lock on the
// folder itself that every process of the machine respects, after checking under it that the
// name is free. That last way is exact against every other run of this program; another
// program that creates the same name in the instant between the check and the rename loses
// its file (such file systems offer nothing better). Windows: MoveFileExW without
// MOVEFILE_REPLACE_EXISTING, no-replace on every file system. A failure is Move.
Result<Moved> moveToNewName(const std::filesystem::path& from, const std::filesystem::path& to);

// A form of the absolute `path` that the system can open: Linux refuses paths of PATH_MAX
// bytes or more, so such a path below the current folder is given relative to it (as a run
// started there with a relative path holds it). Any other path, and every path on Windows
// (where long paths open through longPathForm), comes back unchanged.
std::filesystem::path openablePath(const std::filesystem::path& path);

// The text of an Error's code as the system words it ("No space left on device"), also for
// the platform's own codes of refusals that have no system code (Linux: an input that is not
// a regular file); empty when the code is 0 or the platform shows no such texts.
std::u16string systemErrorText(int code);

// The code of running out of memory (ENOMEM, ERROR_NOT_ENOUGH_MEMORY), for a failure that
// shows as std::bad_alloc.
int outOfMemoryCode();

// This process's id, and whether the process of an id has ended (false while it runs and
// when that cannot be told).
uint64_t currentProcessId();
bool processIsGone(uint64_t id);

// Deletes `path` when it is a regular file that no process holds open from
// OutputFile::createNew (Linux: its lock is free; Windows: the system refuses to delete an
// open file). True when it was deleted.
bool deleteUnusedFile(const std::filesystem::path& path);

// The longest file name (one path component) the file system takes, and a name's length in
// the unit of that limit: UTF-8 bytes on Linux (an escaped byte counts one), UTF-16 units on
// Windows.
inline constexpr size_t kMaxFileNameLength = 255;
size_t fileNameLength(std::u16string_view name);

// The size of a regular file by name, not following a link (Size).
Result<uint64_t> fileSizeByName(const std::filesystem::path& path);
// Deletes a file; the result is not reported.
void deleteFile(const std::filesystem::path& path);

// The per-user temporary folder for the program's own files (queue, log, locks). Linux
// creates it ("tavrinel-UID" under TMPDIR, mode 0700) when it is missing; Windows gives the
// user's temporary folder. An empty path when none is safely usable (not creatable, a link,
// or owned by someone else).
std::filesystem::path ensureTemporaryFolder();

// A lock shared by all processes of the user under one name. Released by the destructor.
class NamedLock {
 public:
  enum class Claim { Owned, HeldElsewhere };
  NamedLock();
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // Takes the lock without waiting when nobody holds (Windows: nobody has created) it; Lock
  // when it cannot be created or asked (Linux: TempFolder when its folder is unusable).
  Result<Claim> tryClaim(const std::u16string& name);
  // Waits without time-out until the lock is ours (Lock, TempFolder as for tryClaim).
  Result<void> acquire(const std::u16string& name);
  // Gives the lock up (no effect when it is not held).
  void release();

 private:
  intptr_t handle_;
};

struct LocalTime {
  int year, month, day, hour, minute, second;
};
LocalTime localTime();

void sleepMilliseconds(int ms);

// Keeps freed heap memory in the process for the next file instead of handing it back to the
// system after each one (a batch frees and regrows the same few megabytes per file, and each
// regrowth faults its pages in again). Call once, before any thread starts.
void keepHeapAcrossFiles();

// The value of an environment variable; nothing when it is unset or empty.
std::optional<std::string> environmentVariable(const char* name);

// Converts bytes of a Windows code page (1252 Western, 0 the system's ANSI page; Linux knows
// only these two, and code page 949 is decoded by encoding/cp949 on every system) to UTF-16.
// Invalid sequences become U+FFFD; empty when the input is empty or the page is unknown.
std::u16string decodeCodePage(std::string_view bytes, unsigned codePage);

// Path <-> UTF-16 text as the platform's path object holds it, losslessly both ways. On Linux
// a byte of a name that is not part of valid UTF-8 becomes U+DC80..U+DCFF (that byte plus
// 0xDC00) and turns back into the byte; arguments are decoded the same way.
std::u16string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::u16string_view text);

// ---- Folders -------------------------------------------------------------------------------

// What a folder entry is, not following links: a link (Windows: any reparse point), a device
// or a pipe is Other, whatever it points to.
enum class EntryKind { File, Folder, Other };
struct FolderEntry {
  std::filesystem::path::string_type name;
  EntryKind kind = EntryKind::Other;
  bool hidden = false;  // Linux: the name starts with "."; Windows: the hidden attribute
};
// The entries of `folder` ("." and ".." left out) in the system's order. `folder` itself may
// be reached through a link. Open (with the system's code) when it cannot be listed.
Result<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder);

// ---- Command-line conventions and standard error ------------------------------------------

// What the system's users expect of a command line. Windows: the explorer starts one process
// per selected file, so runs merge through the collector by default and only the Part's option
// spellings exist. Linux: every caller passes all files to one process, so a run converts its
// own arguments unless asked to collect, and the usual --help/--version/--to FORMAT exist.
struct CommandLineConventions {
  bool mergeRunsByDefault;
  bool posixOptions;
};
CommandLineConventions commandLineConventions();

// Writes `text` and a line feed to standard output, never in a dialog (--help, --version).
// The Windows program has no console and writes nothing.
void writeOutputText(const std::u16string& text);

// Writes one line (the text and a line feed) to standard error for people reading it; a
// program without a console (the Windows one) writes nothing. Main thread only.
void writeErrorLine(const std::u16string& line);

// True when standard error is a terminal a person watches (never for the Windows program,
// which has no console).
bool standardErrorIsTerminal();
// The width of that terminal in columns; 0 when it cannot be told.
int standardErrorColumns();
// Writes `text` to standard error as it is, without a line feed (a line rewritten in place).
// Main thread only.
void writeErrorText(const std::u16string& text);

// ---- Stop requests --------------------------------------------------------------------------

// From this call on, a request to stop (Linux: SIGINT or SIGTERM; Windows: Ctrl-C, Ctrl-Break
// or closing the console) no longer ends the process but is recorded for stopRequest(); a
// second request ends it as the system would. Main thread, once, before any thread starts.
void catchStopRequests();
// The signal number of the first request caught (SIGINT 2, SIGTERM 15; Windows: 2 for Ctrl-C,
// 15 for the others), 0 while none came.
int stopRequest();

}  // namespace tav::platform
