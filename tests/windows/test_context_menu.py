#!/usr/bin/env python3
"""The release's install and uninstall scripts under Wine (packaging/windows/).

install.cmd, run from a folder holding tavrinel.exe, must copy the program to
%LOCALAPPDATA%\\Programs\\Tavrinel and register, for .smi, .srt and .ass, a "Tavrinel" submenu
under HKCU with three commands whose labels resolve (as the shell resolves them) to the Korean
texts in the program. The registered command line, with %1 replaced as the shell does, must
convert a file. uninstall.cmd must remove the keys and the installed program again.
usage: test_context_menu.py TAVRINEL_EXE SOURCE_DIR BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_env  # noqa: E402

ROOT = r"HKCU\Software\Classes\SystemFileAssociations"
FOLDER_MENU = r"HKCU\Software\Classes\Directory\shell\Tavrinel"
COMMANDS = {"ToSrt": ("srt", "SRT로 변환"), "ToSmi": ("smi", "SMI로 변환"), "ToAss": ("ass", "ASS로 변환")}
SRT = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there\r\n"


def wine(args, cwd=None):
    return subprocess.run([wine_env.wine()] + args, cwd=cwd, env=wine_env.environment(),
                          capture_output=True, timeout=120)


def query_tree(key):
    """Every key below `key` (itself included) as {key path: {value name: data}}."""
    run = wine(["reg", "query", key, "/s"])
    tree = {}
    if run.returncode != 0:
        return tree
    current = None
    for line in run.stdout.decode("utf-8", "replace").replace("\r", "").splitlines():
        if line.startswith("HKEY_"):
            current = tree.setdefault(line.replace("HKEY_CURRENT_USER", "HKCU"), {})
            continue
        m = re.match(r"^    (.*?)    (REG_\w+)    ?(.*)$", line)
        if m and current is not None:
            current[m.group(1)] = m.group(3)
    return tree


def main():
    exe, source, build = (os.path.abspath(a) for a in sys.argv[1:4])
    helper = os.path.join(build, "load_indirect_string.exe")
    problems = []
    local = wine(["cmd", "/c", "echo %LOCALAPPDATA%"]).stdout.decode().strip()
    installed = local + r"\Programs\Tavrinel\tavrinel.exe"
    installed_unix = wine_env.windows_to_unix(installed)
    with tempfile.TemporaryDirectory(prefix="tavrinel-wine-menu-") as scratch:
        package = os.path.join(scratch, "Tavrinel 패키지")
        os.mkdir(package)
        shutil.copy(exe, package)
        for name in ("install.cmd", "uninstall.cmd"):
            shutil.copy(os.path.join(source, "packaging", "windows", name), package)
        run = wine(["cmd", "/c", wine_env.windows_path(os.path.join(package, "install.cmd")), "/quiet"])
        if run.returncode != 0:
            problems.append(f"install.cmd: exit code {run.returncode}: {run.stdout!r}")
        if not os.path.exists(installed_unix):
            problems.append(f"not installed at {installed}")
        labels = {}
        for ext in (".smi", ".srt", ".ass"):
            base = rf"{ROOT}\{ext}\shell\Tavrinel"
            tree = query_tree(base)
            menu = tree.get(base)
            if menu is None:
                problems.append(f"{ext}: no Tavrinel menu")
                continue
            if menu.get("MUIVerb") != "Tavrinel" or menu.get("SubCommands") != "":
                problems.append(f"{ext}: menu values {menu}")
            for key, (target, label) in COMMANDS.items():
                verb = tree.get(rf"{base}\shell\{key}", {})
                command = tree.get(rf"{base}\shell\{key}\command", {})
                want = f'"{installed}" /to:{target} "%1"'
                if command.get("(Default)") != want:
                    problems.append(f"{ext} {key}: command {command}, expected {want}")
                labels.setdefault(verb.get("MUIVerb", ""), label)
                if labels[verb.get("MUIVerb", "")] != label:
                    problems.append(f"{ext} {key}: label reference {verb}")
        # Folders: a submenu of their own with the four formats, converting the whole folder.
        tree = query_tree(FOLDER_MENU)
        menu = tree.get(FOLDER_MENU, {})
        labels.setdefault(menu.get("MUIVerb", ""), "폴더의 자막 변환")
        if menu.get("SubCommands") != "" or labels[menu.get("MUIVerb", "")] != "폴더의 자막 변환":
            problems.append(f"folder menu values {menu}")
        for key, target in (("ToSrt", "srt"), ("ToSmi", "smi"), ("ToAss", "ass"), ("ToVtt", "vtt")):
            command = tree.get(rf"{FOLDER_MENU}\shell\{key}\command", {})
            want = f'"{installed}" /to:{target} "%1"'
            if command.get("(Default)") != want:
                problems.append(f"folder {key}: command {command}, expected {want}")
        for reference, label in labels.items():
            shown = wine([helper, reference]).stdout.decode("utf-8", "replace")
            if shown != label:
                problems.append(f"label {reference!r} reads {shown!r}, expected {label!r}")

        # The shell's call for "SMI로 변환" on one selected .srt file.
        work = os.path.join(scratch, "work")
        os.mkdir(work)
        with open(os.path.join(work, "clip.srt"), "w", encoding="utf-8", newline="") as f:
            f.write(SRT)
        key = rf"{ROOT}\.srt\shell\Tavrinel\shell\ToSmi\command"
        command = query_tree(key).get(key, {})
        m = re.match(r'^"([^"]+)" (\S+) "%1"$', command.get("(Default)", ""))
        if m:
            wine_env.clean_temp()
            run = wine([m.group(1), m.group(2), wine_env.windows_path(os.path.join(work, "clip.srt"))], cwd=work)
            outputs = sorted(os.listdir(work))
            if run.returncode != 0 or outputs != ["clip.en.smi", "clip.srt"]:
                problems.append(f"menu command: exit code {run.returncode}, files {outputs}")

        # The shell's call for the folder's "VTT로 변환": every subtitle file beneath it.
        library = os.path.join(scratch, "library")
        os.makedirs(os.path.join(library, "Film"))
        with open(os.path.join(library, "Film", "film.srt"), "w", encoding="utf-8", newline="") as f:
            f.write(SRT)
        key = rf"{FOLDER_MENU}\shell\ToVtt\command"
        m = re.match(r'^"([^"]+)" (\S+) "%1"$', query_tree(key).get(key, {}).get("(Default)", ""))
        if m:
            wine_env.clean_temp()
            run = wine([m.group(1), m.group(2), wine_env.windows_path(library)], cwd=scratch)
            outputs = sorted(os.listdir(os.path.join(library, "Film")))
            if run.returncode != 0 or outputs != ["film.en.vtt", "film.srt"]:
                problems.append(f"folder menu command: exit code {run.returncode}, files {outputs}")

        run = wine(["cmd", "/c", wine_env.windows_path(os.path.join(package, "uninstall.cmd")), "/quiet"])
        if run.returncode != 0:
            problems.append(f"uninstall.cmd: exit code {run.returncode}")
        for ext in (".smi", ".srt", ".ass"):
            if query_tree(rf"{ROOT}\{ext}\shell\Tavrinel"):
                problems.append(f"{ext}: menu still registered after uninstall")
        if query_tree(FOLDER_MENU):
            problems.append("the folder menu is still registered after uninstall")
        if os.path.exists(os.path.dirname(installed_unix)):
            problems.append("the installed folder is still there after uninstall")
        # Installed again, then removed by the copy that lives in the installed folder.
        wine(["cmd", "/c", wine_env.windows_path(os.path.join(package, "install.cmd")), "/quiet"])
        run = wine(["cmd", "/c", local + r"\Programs\Tavrinel\uninstall.cmd", "/quiet"])
        if query_tree(rf"{ROOT}\.smi\shell\Tavrinel") or os.path.exists(installed_unix):
            problems.append("the installed uninstall.cmd left the menu or the program behind")
    if problems:
        print("FAIL context menu")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print("ok context menu")


if __name__ == "__main__":
    main()
