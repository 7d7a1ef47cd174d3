#!/usr/bin/env python3
"""Empty output left on FAT after a kill: on file systems that refuse both the no-replace
rename and hard links (FAT, exFAT), a run killed at any system call of its save leaves under
an output's name either nothing or the whole output, never an empty or cut file; and the next
run writes the same names a first run would, removing the temporary files of the dead runs.

The run is killed by strace at the n-th call of each file system call it makes, for every n.
Three file systems: a vfat image (the kernel's vfat when it has one, else fusefat), an exFAT
image (exfat-fuse on a loop device) and, everywhere, the scratch folder with strace making
renameat2 and link fail as FAT does. The images need root and FUSE; without them only the last
one runs (and without strace, the test is skipped)."""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import SKIPPED, Scratch, check, finish

HERE = os.path.dirname(os.path.abspath(__file__))
SAMI = os.path.join(HERE, "cases", "smi_bilingual_cp949_to_srt", "input", "movie.smi")
CALLS = ["openat", "write", "close", "flock", "newfstatat", "renameat2", "rename", "link", "unlink",
         "getdents64", "kill"]
# What FAT says to a no-replace rename and to a hard link.
AS_FAT = ["-e", "inject=renameat2:error=EINVAL", "-e", "inject=link:error=EPERM"]


def strace(args, binary, folder, scratch, extra):
    command = ["strace", "-f", "-qq", "-o", "/dev/null"] + extra + [binary, "--to=srt", "movie.smi"]
    return subprocess.run(command, cwd=folder, env=scratch.traced_env(TAVRINEL_THREADS="1"), capture_output=True,
                          timeout=120)


def counts(binary, folder, scratch, fake_fat):
    """How many times a whole run calls each of CALLS."""
    with tempfile.NamedTemporaryFile(prefix="tavrinel-strace-") as log:
        subprocess.run(["strace", "-f", "-qq", "-c", "-U", "name,calls", "-S", "name", "-o", log.name]
                       + (AS_FAT if fake_fat else []) + [binary, "--to=srt", "movie.smi"],
                       cwd=folder, env=scratch.traced_env(TAVRINEL_THREADS="1"), capture_output=True, timeout=120)
        found = {}
        for line in open(log.name).read().splitlines():
            parts = line.split()
            if len(parts) == 2 and parts[0] in CALLS and parts[1].isdigit():
                found[parts[0]] = int(parts[1])
        return found


def outputs(folder):
    return sorted(n for n in os.listdir(folder) if n != "movie.smi")


def check_folder(folder, reference, what, problems):
    for name in outputs(folder):
        path = os.path.join(folder, name)
        if name in reference:
            with open(path, "rb") as f:
                check(f.read() == reference[name], f"{what}: {name} is not the whole output", problems)
        else:
            check(name.startswith(".tavrinel-") and name.endswith(".tmp"), f"{what}: unexpected {name}", problems)


def kill_everywhere(binary, folder, label, fake_fat, problems):
    with Scratch() as s:
        shutil.copyfile(SAMI, os.path.join(folder, "movie.smi"))
        extra = AS_FAT if fake_fat else []
        done = strace([], binary, folder, s, extra)
        check(done.returncode == 0, f"{label}: reference run exit {done.returncode} {done.stderr!r}", problems)
        reference = {}
        for name in outputs(folder):
            with open(os.path.join(folder, name), "rb") as f:
                reference[name] = f.read()
        check(sorted(reference) == ["movie.en.srt", "movie.ko.srt"], f"{label}: reference {sorted(reference)}",
              problems)
        for name in reference:
            os.remove(os.path.join(folder, name))
        calls = counts(binary, folder, s, fake_fat)
        for name in reference:
            os.remove(os.path.join(folder, name))
        kills = 0
        for call, total in sorted(calls.items()):
            for n in range(1, total + 1):
                strace([], binary, folder, s, extra + ["-e", f"inject={call}:signal=SIGKILL:when={n}"])
                kills += 1
                check_folder(folder, reference, f"{label}: killed at {call} #{n}", problems)
                for name in outputs(folder):
                    if name in reference:
                        os.remove(os.path.join(folder, name))
        # After all that, a run writes the first names again and clears the dead runs' files.
        done = strace([], binary, folder, s, extra)
        check(done.returncode == 0 and outputs(folder) == sorted(reference),
              f"{label}: after the kills {done.returncode} {outputs(folder)}", problems)
        check_folder(folder, reference, f"{label}: after the kills", problems)
        print(f"{label}: {kills} runs killed ({calls})")
        check(kills >= 50 and "renameat2" in calls, f"{label}: only {kills} kills, calls {calls}", problems)


def mounted(kind, image, mount):
    """Mounts a fresh image of `kind` ("vfat" or "exfat"); the cleanup, or None."""
    subprocess.run(["truncate", "-s", "32M", image], check=True)
    if kind == "vfat":
        if not shutil.which("mkfs.vfat") or subprocess.run(["mkfs.vfat", image], capture_output=True).returncode:
            return None
        if subprocess.run(["mount", "-t", "vfat", "-o", "loop", image, mount], capture_output=True).returncode == 0:
            return lambda: subprocess.run(["umount", mount])
        if shutil.which("fusefat") and subprocess.run(["fusefat", "-o", "rw+", image, mount],
                                                      capture_output=True).returncode == 0:
            return lambda: subprocess.run(["umount", mount])
        return None
    if not shutil.which("mkfs.exfat") or not shutil.which("mount.exfat-fuse"):
        return None
    if subprocess.run(["mkfs.exfat", image], capture_output=True).returncode:
        return None
    loop = subprocess.run(["losetup", "-f", "--show", image], capture_output=True, text=True)
    if loop.returncode:
        return None
    device = loop.stdout.strip()
    if subprocess.run(["mount.exfat-fuse", device, mount], capture_output=True).returncode:
        subprocess.run(["losetup", "-d", device])
        return None

    def undo():
        subprocess.run(["umount", mount])
        subprocess.run(["losetup", "-d", device])
    return undo


def main():
    binary = os.path.abspath(sys.argv[1])
    if not shutil.which("strace"):
        print("skipped: strace is not installed")
        raise SystemExit(SKIPPED)
    problems = []
    with tempfile.TemporaryDirectory(prefix="tavrinel-asfat-") as folder:
        kill_everywhere(binary, folder, "as FAT", True, problems)
    for kind in ("vfat", "exfat"):
        if os.geteuid() != 0:
            print(f"{kind}: not run (mounting an image needs root)")
            continue
        with tempfile.TemporaryDirectory(prefix=f"tavrinel-{kind}-") as where:
            mount = os.path.join(where, "mnt")
            os.mkdir(mount)
            undo = mounted(kind, os.path.join(where, "image"), mount)
            if undo is None:
                print(f"{kind}: not run (no tools or no mount here)")
                continue
            try:
                kill_everywhere(binary, mount, kind, False, problems)
            finally:
                undo()
    finish(problems)


if __name__ == "__main__":
    main()
