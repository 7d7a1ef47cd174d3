"""Shared helpers of the Windows test drivers: running programs under Wine in the test prefix.

Every driver runs with WINEPREFIX set (CTest sets it; see wine_tests.cmake). The prefix's
temporary folder holds the queue file and the debug log; the named mutexes live in the
prefix's wineserver, so runs of tavrinel.exe must not overlap (CTest serialises them).
"""
import os
import subprocess

# One queue per target format: only runs converting to the same format merge.
QUEUE_FILES = tuple(f"Brellix_queue_{target}.txt" for target in ("smi", "srt", "ass"))
LOG_FILE = "Tavrinel_debug.log"
# The exit code of a test that cannot run here for want of a tool (SKIP_RETURN_CODE in
# wine_tests.cmake): CTest reports it as skipped, never as passed.
SKIPPED = 77


def wine():
    return os.environ.get("TAVRINEL_WINE") or "wine"


def prefix():
    return os.environ["WINEPREFIX"]


def temp_folder():
    """The prefix's temporary folder (GetTempPathW) as a Unix path."""
    with open(os.path.join(prefix(), "tavrinel-temp"), encoding="utf-8") as f:
        return f.read().strip()


def clean_temp():
    """Removes what an earlier run left in the temporary folder (queue file, debug log)."""
    for name in QUEUE_FILES + (LOG_FILE,):
        try:
            os.remove(os.path.join(temp_folder(), name))
        except FileNotFoundError:
            pass


def queue_left():
    """True when a queue file is left in the temporary folder."""
    return any(os.path.exists(os.path.join(temp_folder(), name)) for name in QUEUE_FILES)


def read_log():
    """The debug log's lines (UTF-16LE without a mark), or [] when there is none."""
    try:
        with open(os.path.join(temp_folder(), LOG_FILE), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return []
    return data.decode("utf-16-le").split("\r\n")[:-1]


def windows_path(unix_path):
    """The Z: drive form Wine gives a Unix path (absolute, backslashes)."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def environment(extra=None):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "TAVRINEL_DEBUG", "BRELLIX_DEBUG",
                 "TAVRINEL_THREADS", "BRELLIX_THREADS"):
        env.pop(name, None)
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    env["LC_ALL"] = "C.UTF-8"
    env.update(extra or {})
    return env


def run(exe, args, cwd, extra_env=None, timeout=120):
    """Runs a Windows program under Wine and waits for it."""
    return subprocess.run([wine(), exe] + list(args), cwd=cwd, env=environment(extra_env),
                          capture_output=True, timeout=timeout)


def start(exe, args, cwd, extra_env=None):
    return subprocess.Popen([wine(), exe] + list(args), cwd=cwd, env=environment(extra_env),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def windows_to_unix(path):
    """The Unix path of a Windows path inside the prefix (winepath -u)."""
    run = subprocess.run(["winepath", "-u", path], env=environment(), capture_output=True, timeout=60)
    return run.stdout.decode("utf-8").strip()

