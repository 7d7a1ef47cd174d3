#!/usr/bin/env python3
"""The Debian package built by cpack from this build: its dependencies name the shared
libraries the program needs, it holds the program, the man page and the actions, and lintian
reports no error.

Usage: test_debian_package.py BINARY   (exit 77, skipped, without cpack, dpkg-shlibdeps or lintian)
"""
import os
import shutil
import subprocess
import sys
import tempfile

from e2e_support import check, finish


def main(binary):
    missing = [tool for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/install-deps.sh lintian dpkg-dev)")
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
                         "./usr/share/kio/servicemenus/tavrinel.desktop", "./usr/share/applications/tavrinel.desktop",
                         "./usr/share/tavrinel/file-manager/install.sh", "./usr/share/doc/tavrinel/copyright"):
                check(path in contents, f"not in the package: {path}", problems)
            lint = subprocess.run(["lintian", deb], capture_output=True, text=True)
            errors = [l for l in (lint.stdout + lint.stderr).splitlines() if l.startswith("E:")]
            check(not errors, f"lintian: {errors}", problems)
    finish(problems)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
