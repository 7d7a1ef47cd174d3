"""Shared pieces of the whole-program test scripts (not a test itself)."""
import os
import re
import subprocess
import tempfile
import time

SRT = ("1\r\n00:00:01,000 --> 00:00:02,500\r\nWhere are you going tonight?\r\n\r\n"
       "2\r\n00:00:03,000 --> 00:00:04,000\r\nHome, as always.\r\n")

# The exit code of a test that cannot run here for want of a tool (CMake's SKIP_RETURN_CODE):
# CTest reports it as skipped, never as passed.
SKIPPED = 77

STAMP = re.compile(r"\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] ")


class Scratch:
    """A work folder with subtitle files and a private TMPDIR, removed afterwards."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="tavrinel-e2e-")
        self.root = self._dir.name
        self.work = os.path.join(self.root, "work")
        self.tmp = os.path.join(self.root, "tmp")
        os.mkdir(self.work)
        os.mkdir(self.tmp)
        self.own = os.path.join(self.tmp, f"tavrinel-{os.getuid()}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self._dir.cleanup()

    def subtitles(self, names):
        for name in names:
            with open(os.path.join(self.work, name), "w", encoding="utf-8", newline="") as f:
                f.write(SRT)
        return names

    def env(self, **extra):
        env = dict(os.environ, TMPDIR=self.tmp)
        # No display: a run whose output is a pipe would otherwise also show a dialog.
        for key in ("TAVRINEL_THREADS", "BRELLIX_THREADS", "TAVRINEL_DEBUG", "BRELLIX_DEBUG", "DISPLAY",
                    "WAYLAND_DISPLAY"):
            env.pop(key, None)
        env.update(extra)
        return env

    def traced_env(self, **extra):
        """env() for a run under strace: LeakSanitizer cannot work under ptrace, so a
        sanitizer build checks leaks in the other tests only."""
        env = self.env(**extra)
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
        return env

    def start(self, binary, args, **extra):
        return subprocess.Popen([binary] + args, cwd=self.work, env=self.env(**extra),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def run(self, binary, args, **extra):
        """(exit code, standard output as text) of one run; standard error may hold only the
        program's own diagnostics (and the usage lines after a usage error)."""
        p = self.start(binary, args, **extra)
        out, err = p.communicate(timeout=120)
        own = (b"tavrinel: ", b"Usage: tavrinel ", b"Try 'tavrinel --help'")
        if any(not line.startswith(own) for line in err.splitlines()):
            raise AssertionError(f"stderr: {err!r}")
        return p.returncode, out.decode("utf-8")

    def outputs(self, suffix=".smi"):
        return sorted(n for n in os.listdir(self.work) if n.endswith(suffix))


def log_lines(path):
    """The messages of a debug log, each checked for its stamp and CR LF ending."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        raise AssertionError("the log starts with a byte-order mark")
    text = data.decode("utf-16-le")
    if not text.endswith("\r\n"):
        raise AssertionError(f"the log does not end in CR LF: {text!r}")
    lines = text[:-2].split("\r\n")
    for line in lines:
        if not STAMP.match(line) or "\n" in line or "\r" in line:
            raise AssertionError(f"malformed log line {line!r}")
    return [line[22:] for line in lines]


def check(condition, message, problems):
    if not condition:
        problems.append(message)


def finish(problems):
    for p in problems:
        print("FAIL", p)
    raise SystemExit(1 if problems else 0)


def kill_collector_after_sibling_queued(s, binary, folder, problems, kill_sibling=False):
    """Starts a --collect collector (to SAMI) on FOLDER/collector.srt (or old.srt) and a
    sibling on FOLDER/sibling.srt, kills the collector in its settle wait once the sibling's
    line is in the queue (the sibling first, with kill_sibling), and returns the sibling's
    (exit code, standard output). Two videos in the folder make the collector hold its paths
    back until its wait ends, so that the dead collector converts nothing."""
    first = "old.srt" if os.path.exists(os.path.join(s.work, folder, "old.srt")) else "collector.srt"
    for name in ("a.mkv", "b.mkv"):
        open(os.path.join(s.work, folder, name), "wb").close()
    queue = os.path.join(s.own, "Brellix_queue_smi.txt")
    collector = s.start(binary, ["--collect", "--to=smi", f"{folder}/{first}"])
    while collector.poll() is None and not os.path.exists(queue):
        time.sleep(0.001)
    sibling = s.start(binary, ["--collect", "--to=smi", f"{folder}/sibling.srt"])
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        with open(queue, "rb") as f:
            if "sibling.srt" in f.read().decode("utf-16-le", "replace"):
                break
        time.sleep(0.001)
    check(collector.poll() is None, "the collector ended before it could be killed", problems)
    check(sibling.poll() is None, "the sibling exited before its path was taken", problems)
    if kill_sibling:
        sibling.kill()
    collector.kill()
    collector.communicate()
    out, _ = sibling.communicate(timeout=120)
    return sibling.returncode, out.decode("utf-8", "replace")
