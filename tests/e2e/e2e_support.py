"""Shared pieces of the whole-program test scripts (not a test itself)."""
import os
import re
import subprocess
import tempfile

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
