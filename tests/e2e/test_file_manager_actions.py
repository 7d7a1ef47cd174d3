#!/usr/bin/env python3
"""The file-manager actions, installed as a user would: from a staged system-wide install
(`cmake --install` into a scratch root, standing for the package), from install.sh, and both
in either order. Each action appears at most once in Nemo, Dolphin, Nautilus and Thunar, and
exactly once where the user's steps can put it; every action asks for the dialog and ends the
options before the files; install.sh merges into Thunar's actions (starting from the system's
default file) and uninstall.sh removes exactly what it added; after the program is removed, a
per-user action says so in a dialog and offers to remove the entries.

Usage: test_file_manager_actions.py BINARY   (exit 77, skipped, without desktop-file-validate)
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from e2e_support import SRT, check, finish

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGING = os.path.join(HERE, "..", "..", "packaging", "linux")
# KDE reads service menus only as Type=Service, a type the validator knows no keys for.
SERVICE_ONLY = ('but the type is "Service" while this key is only valid for type "Application"',)
# (id, menu entry, options) of every action.
ACTIONS = [line.rstrip("\n").split("|") for line in open(os.path.join(PACKAGING, "actions.list"), encoding="utf-8")
           if "|" in line and not line.startswith("#")]
IDS = [id_ for id_, _, _ in ACTIONS]
OPTIONS = [options for _, _, options in ACTIONS]
DEFAULT_UCA = ('<?xml version="1.0" encoding="UTF-8"?>\n<actions><action><name>Open Terminal Here</name>'
               '<unique-id>1-1</unique-id><command>exo-open --launch TerminalEmulator</command></action>'
               '</actions>\n')


def validate(path, problems):
    run = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    errors = [l for l in (run.stdout + run.stderr).splitlines() if "error" in l]
    if "Type=Service" in open(path, encoding="utf-8").read():
        errors = [l for l in errors if not any(s in l for s in SERVICE_ONLY)]
    check(not errors, f"{path}: {errors}", problems)


def target_of(command):
    """The options an action's command passes, checking that it asks for the dialog and ends
    the options (the system-wide form) or goes through the user's launcher."""
    system = re.fullmatch(r"tavrinel --dialog ([-\w ]+) -- %F", command)
    user = re.fullmatch(r"'?\S+/tavrinel/action'? ([-\w ]+) -- (%F|\"\$@\")", command)
    match = system or user
    return match.group(1) if match else f"bad command {command!r}"


class Home:
    """A fresh user (HOME, XDG folders) seeing the system data folders `system`."""

    def __init__(self, root, system):
        self.home = tempfile.mkdtemp(prefix="home-", dir=root)
        self.data = os.path.join(self.home, ".local", "share")
        self.config = os.path.join(self.home, ".config")
        self.xdg_config = os.path.join(root, "etc-xdg")
        self.system = system
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        for key in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.env.update(HOME=self.home, XDG_DATA_DIRS=":".join(system + ["/usr/share"]),
                        XDG_CONFIG_DIRS=self.xdg_config)

    def run(self, command, **extra):
        return subprocess.run(command, env=dict(self.env, **extra), capture_output=True, text=True)

    def uca(self):
        own = os.path.join(self.config, "Thunar", "uca.xml")
        return own if os.path.exists(own) else os.path.join(self.xdg_config, "Thunar", "uca.xml")

    def actions(self):
        """{file manager: [format of each Tavrinel action it shows]}"""
        shown = {"nemo": [], "dolphin": [], "nautilus": [], "thunar": []}
        for folder in self.system + [self.data]:  # Nemo lists every folder's actions
            actions = os.path.join(folder, "nemo", "actions")
            for name in sorted(os.listdir(actions)) if os.path.isdir(actions) else []:
                parser = configparser.ConfigParser(interpolation=None)
                parser.read(os.path.join(actions, name), encoding="utf-8")
                shown["nemo"].append(target_of(parser["Nemo Action"]["Exec"]))
        seen = set()  # Dolphin: a name found in several folders counts once, the user's first
        for folder in [self.data] + self.system:
            menus = os.path.join(folder, "kio", "servicemenus")
            for name in sorted(os.listdir(menus)) if os.path.isdir(menus) else []:
                if name in seen:
                    continue
                seen.add(name)
                parser = configparser.ConfigParser(interpolation=None)
                parser.read(os.path.join(menus, name), encoding="utf-8")
                for section in parser.sections():
                    if section.startswith("Desktop Action"):
                        shown["dolphin"].append(target_of(parser[section]["Exec"]))
        scripts = os.path.join(self.data, "nautilus", "scripts")
        for name in sorted(os.listdir(scripts)) if os.path.isdir(scripts) else []:
            last = open(os.path.join(scripts, name), encoding="utf-8").read().splitlines()[-1]
            shown["nautilus"].append(target_of(last.removeprefix("exec ")))
        if os.path.exists(self.uca()):
            for action in ET.parse(self.uca()).getroot().findall("action"):
                # Each action's twin for folders (tavrinel-folder-to-ID) is checked by its id.
                if (action.findtext("unique-id") or "").startswith("tavrinel-to-"):
                    shown["thunar"].append(target_of(action.findtext("command")))
        return shown

    def thunar_ids(self):
        return [a.findtext("unique-id") for a in ET.parse(self.uca()).getroot().findall("action")]


def expect_actions(home, wanted, label, problems):
    """Each file manager of `wanted` shows every action once; the others show none."""
    shown = home.actions()
    for manager, formats in shown.items():
        want = sorted(OPTIONS) if manager in wanted else []
        check(sorted(formats) == want, f"{label}: {manager} shows {formats}, expected {want}", problems)


def main(binary):
    if shutil.which("desktop-file-validate") is None:
        print("skipped: desktop-file-validate not installed (scripts/install-deps.sh desktop-file-utils)")
        sys.exit(77)
    problems = []
    build = os.path.dirname(binary)
    with tempfile.TemporaryDirectory(prefix="tavrinel-actions-") as root:
        os.makedirs(os.path.join(root, "etc-xdg", "Thunar"))
        with open(os.path.join(root, "etc-xdg", "Thunar", "uca.xml"), "w") as f:
            f.write(DEFAULT_UCA)
        staged = os.path.join(root, "staged")
        run = subprocess.run(["cmake", "--install", build, "--prefix", os.path.join(staged, "usr")],
                             capture_output=True, text=True)
        check(run.returncode == 0, f"cmake --install: {run.stdout} {run.stderr}", problems)
        system = [os.path.join(staged, "usr", "share")]
        packaged_install = os.path.join(system[0], "tavrinel", "file-manager", "install.sh")
        packaged_binary = os.path.join(staged, "usr", "bin", "tavrinel")
        validate(os.path.join(system[0], "kio", "servicemenus", "tavrinel.desktop"), problems)
        check(os.access(os.path.join(system[0], "kio", "servicemenus", "tavrinel.desktop"), os.X_OK),
              "the Plasma 6 service menu is not executable", problems)

        # The package alone: Nemo and Dolphin read the system-wide folders.
        home = Home(root, system)
        expect_actions(home, {"nemo", "dolphin"}, "package alone", problems)

        # install.sh alone (no system-wide copy): everything per user; twice gives the same.
        home = Home(root, [])
        for _ in range(2):
            run = home.run(["sh", os.path.join(PACKAGING, "install.sh"), binary])
            check(run.returncode == 0, f"install.sh: {run.returncode} {run.stderr}", problems)
        expect_actions(home, {"nemo", "dolphin", "nautilus", "thunar"}, "install.sh alone", problems)
        for name in ("kio/servicemenus/tavrinel.desktop", "kservices5/ServiceMenus/tavrinel.desktop"):
            validate(os.path.join(home.data, name), problems)
        # Thunar had never run: its default actions stay beside ours, and only ours go.
        ours = [f"tavrinel-to-{t}" for t in IDS] + [f"tavrinel-folder-to-{t}" for t in IDS]
        check(home.thunar_ids() == ["1-1"] + ours,
              f"Thunar actions {home.thunar_ids()}", problems)
        run = home.run(["sh", os.path.join(home.data, "tavrinel", "uninstall.sh")])
        check(run.returncode == 0, f"uninstall.sh: {run.returncode} {run.stderr}", problems)
        expect_actions(home, set(), "after uninstall.sh", problems)
        check(home.thunar_ids() == ["1-1"], f"Thunar actions after uninstall {home.thunar_ids()}", problems)
        left = [os.path.relpath(os.path.join(d, n), home.home) for d, _, names in os.walk(home.home) for n in names]
        check(left == [os.path.join(".config", "Thunar", "uca.xml")], f"left after uninstall: {left}", problems)

        # The package, then install.sh: Nautilus and Thunar are added, Nemo and Dolphin not again.
        home = Home(root, system)
        run = home.run(["sh", packaged_install], PATH=os.path.dirname(packaged_binary) + ":" + os.environ["PATH"])
        check(run.returncode == 0, f"packaged install.sh: {run.returncode} {run.stderr}", problems)
        expect_actions(home, {"nemo", "dolphin", "nautilus", "thunar"}, "package then install.sh", problems)

        # install.sh first, then the package: running install.sh again leaves one of each.
        home = Home(root, [])
        home.run(["sh", os.path.join(PACKAGING, "install.sh"), binary])
        home.system = system
        home.env["XDG_DATA_DIRS"] = ":".join(system + ["/usr/share"])
        run = home.run(["sh", packaged_install, packaged_binary])
        check(run.returncode == 0, f"install.sh again: {run.returncode} {run.stderr}", problems)
        expect_actions(home, {"nemo", "dolphin", "nautilus", "thunar"}, "install.sh, package, install.sh", problems)

        # A Nautilus script as Nautilus runs it: in the folder, with the selected names, one
        # of which looks like an option.
        home = Home(root, [])
        home.run(["sh", os.path.join(PACKAGING, "install.sh"), binary])
        scripts = os.path.join(home.data, "nautilus", "scripts")
        script = os.path.join(scripts, sorted(os.listdir(scripts))[0])
        work = os.path.join(home.home, "films")
        os.mkdir(work)
        for name in ("--silent.srt", "-v.srt"):
            with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
                f.write(SRT)
        run = subprocess.run([script, "--silent.srt", "-v.srt"], cwd=work, env=home.env, capture_output=True)
        check((run.returncode, run.stdout) == (0, "성공: 2개\n".encode()), f"Nautilus script: {run}", problems)
        check(len(os.listdir(work)) == 4, f"Nautilus script outputs {sorted(os.listdir(work))}", problems)

        # The program removed (apt-get remove): a chosen action explains in a dialog and, when
        # the user agrees, removes the entries; uninstall.sh stays where the user can run it.
        home = Home(root, [])
        gone = os.path.join(root, "gone")
        os.makedirs(os.path.join(gone, "bin"))
        shutil.copy(binary, os.path.join(gone, "bin", "tavrinel"))
        home.run(["sh", os.path.join(PACKAGING, "install.sh"), os.path.join(gone, "bin", "tavrinel")])
        os.remove(os.path.join(gone, "bin", "tavrinel"))
        stubs = os.path.join(root, "stubs")
        os.makedirs(stubs, exist_ok=True)
        said = os.path.join(root, "zenity-args")
        with open(os.path.join(stubs, "zenity"), "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{said}"\nexit "$ANSWER"\n')
        os.chmod(os.path.join(stubs, "zenity"), 0o755)
        path = stubs + ":" + os.environ["PATH"]
        scripts = os.path.join(home.data, "nautilus", "scripts")
        script = os.path.join(scripts, sorted(os.listdir(scripts))[0])
        run = home.run([script, "a.srt"], PATH=path, ANSWER="1")
        text = open(said, encoding="utf-8").read() if os.path.exists(said) else ""
        check(run.returncode != 0 and "no longer installed" in text and "uninstall.sh" in text,
              f"after removal, declined: {run.returncode} {text!r}", problems)
        check(os.path.exists(os.path.join(home.data, "tavrinel", "uninstall.sh")), "uninstall.sh not kept", problems)
        expect_actions(home, {"nemo", "dolphin", "nautilus", "thunar"}, "after removal, declined", problems)
        run = home.run([script, "a.srt"], PATH=path, ANSWER="0")
        check(run.returncode == 0, f"after removal, accepted: {run.returncode} {run.stderr}", problems)
        expect_actions(home, set(), "after removal, accepted", problems)
        check(home.thunar_ids() == ["1-1"], f"Thunar actions after removal {home.thunar_ids()}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
