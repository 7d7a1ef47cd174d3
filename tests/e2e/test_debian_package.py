#!/usr/bin/env python3
"""The Debian package built by cpack from this build: its dependencies name the shared
libraries the program needs, it holds the program, the man page and the actions, and lintian
reports no error. Installed (unpacked into a scratch root that a fresh user's XDG_DATA_DIRS
names), it claims nothing: .srt, .smi and .ass files open with what they opened with before,
by `gio mime` and by `xdg-mime query default`, and it adds no application entry.

Usage: test_debian_package.py BINARY   (exit 77, skipped, without cpack, dpkg-shlibdeps or lintian)
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import check, finish

SUBTITLE_TYPES = ("application/x-subrip", "application/x-sami", "text/x-ssa")
# A program a user has chosen for subtitles, which installing Tavrinel must not displace.
VIEWER = """[Desktop Entry]
Type=Application
Name=Subtitle viewer
Exec=true %F
MimeType=application/x-subrip;application/x-sami;text/x-ssa;
"""


def mime_defaults(home, data_dirs):
    """What each subtitle type opens with, as gio and xdg-mime tell a user with these data
    folders."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=home, XDG_DATA_DIRS=":".join(data_dirs), XDG_CURRENT_DESKTOP="X-Generic")
    env.pop("DISPLAY", None)
    answers = []
    for mime in SUBTITLE_TYPES:
        for command in (["gio", "mime", mime], ["xdg-mime", "query", "default", mime]):
            run = subprocess.run(command, env=env, capture_output=True, text=True)
            answers.append((" ".join(command), run.stdout.strip()))
    return answers


def check_claims_nothing(deb, problems):
    with tempfile.TemporaryDirectory(prefix="tavrinel-root-") as root:
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        shared = os.path.join(root, "usr", "share")
        applications = os.path.join(shared, "applications")
        check(not os.path.exists(applications), f"the package adds application entries: {applications}", problems)
        if os.path.isdir(applications) and shutil.which("update-desktop-database"):
            subprocess.run(["update-desktop-database", applications], check=False)  # as dpkg's trigger does
        for chosen in (False, True):
            home = os.path.join(root, f"home-{chosen}")
            os.makedirs(os.path.join(home, ".local", "share", "applications"))
            if chosen:
                with open(os.path.join(home, ".local", "share", "applications", "viewer.desktop"), "w") as f:
                    f.write(VIEWER)
                os.makedirs(os.path.join(home, ".config"))
                with open(os.path.join(home, ".config", "mimeapps.list"), "w") as f:
                    f.write("[Default Applications]\n" + "".join(f"{m}=viewer.desktop\n" for m in SUBTITLE_TYPES))
            before = mime_defaults(home, ["/usr/share"])
            after = mime_defaults(home, [shared, "/usr/share"])
            check(before == after, f"installing changes the defaults:\n{before}\n{after}", problems)
            check(all("tavrinel" not in answer for _, answer in after), f"Tavrinel is offered: {after}", problems)
            if chosen:
                check(all("viewer.desktop" in answer for _, answer in after), f"the user's choice is lost: {after}",
                      problems)


def main(binary):
    missing = [tool for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "gio", "xdg-mime")
               if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/install-deps.sh)")
        sys.exit(77)
    build = os.path.dirname(binary)
    problems = []
    with tempfile.TemporaryDirectory(prefix="tavrinel-deb-") as out:
        run = subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out],
                             cwd=build, capture_output=True, text=True)
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        check(run.returncode == 0 and len(debs) == 1, f"cpack: {run.returncode} {run.stdout[-400:]} {run.stderr}",
              problems)
        if debs:
            deb = os.path.join(out, debs[0])
            depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True).stdout
            for library in ("libc6", "libstdc++6", "libpcre2-16-0"):
                check(library in depends, f"Depends lacks {library}: {depends!r}", problems)
            contents = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True).stdout
            for path in ("./usr/bin/tavrinel", "./usr/share/man/man1/tavrinel.1.gz",
                         "./usr/share/kio/servicemenus/tavrinel.desktop",
                         "./usr/share/kservices5/ServiceMenus/tavrinel.desktop",
                         "./usr/share/nemo/actions/tavrinel-to-srt.nemo_action",
                         "./usr/share/tavrinel/file-manager/install.sh", "./usr/share/tavrinel/file-manager/uninstall.sh",
                         "./usr/share/tavrinel/file-manager/action.in", "./usr/share/doc/tavrinel/copyright"):
                check(path in contents, f"not in the package: {path}", problems)
            lint = subprocess.run(["lintian", deb], capture_output=True, text=True)
            errors = [l for l in (lint.stdout + lint.stderr).splitlines() if l.startswith("E:")]
            check(not errors, f"lintian: {errors}", problems)
            check_claims_nothing(deb, problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
