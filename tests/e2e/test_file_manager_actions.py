#!/usr/bin/env python3
"""The file-manager actions: the desktop files pass desktop-file-validate, and the per-user
install script puts every action in place under a temporary HOME (twice gives the same
result, Thunar's other actions are kept), the Nautilus script converts all selected files in
one process, and the uninstall script removes exactly what was added.

Usage: test_file_manager_actions.py BINARY   (exit 77, skipped, without desktop-file-validate)
"""
import os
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


def validate(path, problems):
    run = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    errors = [l for l in (run.stdout + run.stderr).splitlines() if "error" in l]
    if "Type=Service" in open(path, encoding="utf-8").read():
        errors = [l for l in errors if not any(s in l for s in SERVICE_ONLY)]
    check(not errors, f"{path}: {errors}", problems)


def thunar_actions(path):
    return [a.findtext("unique-id") for a in ET.parse(path).getroot().findall("action")]


def main(binary):
    if shutil.which("desktop-file-validate") is None:
        print("skipped: desktop-file-validate not installed (scripts/install-deps.sh desktop-file-utils)")
        sys.exit(77)
    problems = []
    built = os.path.join(os.path.dirname(binary), "file-manager")
    for name in ("tavrinel.desktop", "tavrinel-servicemenu.desktop"):
        validate(os.path.join(built, name), problems)

    with tempfile.TemporaryDirectory(prefix="tavrinel-home-") as home:
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        data, config = os.path.join(home, ".local", "share"), os.path.join(home, ".config")
        uca = os.path.join(config, "Thunar", "uca.xml")
        os.makedirs(os.path.dirname(uca))
        with open(uca, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<actions><action><name>Open Terminal Here</name>'
                    '<unique-id>1-1</unique-id><command>exo-open --launch TerminalEmulator</command></action>'
                    '</actions>\n')
        for _ in range(2):
            run = subprocess.run(["sh", os.path.join(PACKAGING, "install.sh"), binary], env=env,
                                 capture_output=True, text=True)
            check(run.returncode == 0, f"install.sh: {run.returncode} {run.stderr}", problems)
        expected = [os.path.join(data, "nautilus", "scripts", f"Tavrinel: {t}로 변환") for t in ("SRT", "SMI", "ASS")]
        expected += [os.path.join(data, "kio", "servicemenus", "tavrinel.desktop"),
                     os.path.join(data, "kservices5", "ServiceMenus", "tavrinel.desktop"),
                     os.path.join(data, "applications", "tavrinel.desktop")]
        expected += [os.path.join(data, "nemo", "actions", f"tavrinel-to-{t}.nemo_action") for t in ("srt", "smi", "ass")]
        expected += [os.path.join(data, "nautilus", "scripts", n) for n in ("Tavrinel: VTT로 변환",
                                                                            "Tavrinel: 이중 자막으로 변환")]
        expected += [os.path.join(data, "nemo", "actions", f"tavrinel-to-{t}.nemo_action") for t in ("vtt", "dual")]
        for path in expected:
            check(os.path.isfile(path), f"not installed: {path}", problems)
        for path in expected[3:6]:
            if os.path.isfile(path):
                validate(path, problems)
                check(binary in open(path, encoding="utf-8").read(), f"{path} does not name the program", problems)
        check(os.access(expected[3], os.X_OK), "the Plasma 6 service menu is not executable", problems)
        check(thunar_actions(uca) == ["1-1", "tavrinel-to-srt", "tavrinel-to-smi", "tavrinel-to-ass", "tavrinel-to-vtt",
                                      "tavrinel-to-dual"],
              f"Thunar actions {thunar_actions(uca)}", problems)

        # The Nautilus script as Nautilus runs it: in the folder, with the selected names.
        work = os.path.join(home, "films")
        os.mkdir(work)
        for name in ("a.srt", "b.srt"):
            with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
                f.write(SRT)
        run = subprocess.run([expected[2], "a.srt", "b.srt"], cwd=work, env=env, capture_output=True)
        check((run.returncode, run.stdout) == (0, "성공: 2개\n".encode()), f"Nautilus script: {run}", problems)
        check(sorted(os.listdir(work)) == ["a.en.ass", "a.srt", "b.en.ass", "b.srt"],
              f"Nautilus script outputs {sorted(os.listdir(work))}", problems)

        run = subprocess.run(["sh", os.path.join(PACKAGING, "uninstall.sh")], env=env, capture_output=True, text=True)
        check(run.returncode == 0, f"uninstall.sh: {run.returncode} {run.stderr}", problems)
        for path in expected:
            check(not os.path.exists(path), f"left after uninstall: {path}", problems)
        check(thunar_actions(uca) == ["1-1"], f"Thunar actions after uninstall {thunar_actions(uca)}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
