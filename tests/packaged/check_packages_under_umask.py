#!/usr/bin/env python3
"""Packs a build under the umask of an ordinary Debian account (0002) and
checks what every package holds, whoever packs it: folders and programs
0755, every other file 0644 (and a Debian package's own parts 0644), and the MIT licence where each kind of package
carries it (LICENSE in the .tar.gz and the page's ZIP, LICENSE.txt in the
Windows ZIP, the copyright file of the Debian package, as Expat).

    check_packages_under_umask.py SOURCE_DIR BUILD_DIR
"""
import io
import os
import stat
import subprocess
import sys
import tarfile
import tempfile
import zipfile


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return {member.name.rstrip("/"): (member.mode, member.isdir(),
                                          archive.extractfile(member).read() if member.isfile() else None)
                for member in archive.getmembers() if member.name not in (".", "./")}


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return {info.filename.rstrip("/"): (info.external_attr >> 16, info.is_dir(),
                                            None if info.is_dir() else archive.read(info))
                for info in archive.infolist()}


def ar_members(data):
    # A Debian package's own parts (debian-binary, control and data), by
    # their headers: name 16 bytes, time 12, owner 6, group 6, mode 8, size 10.
    members = {}
    at = 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[0:16].decode("ascii").strip().rstrip("/")
        size = int(header[48:58].decode("ascii").strip())
        members[f"(part) {name}"] = (int(header[40:48].decode("ascii").strip(), 8), False, None)
        at += 60 + size + (size % 2)
    return members


def members_of(path):
    with open(path, "rb") as package:
        data = package.read()
    if path.endswith(".deb"):
        files = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout
        return {**tar_members(files), **ar_members(data)}
    if path.endswith(".tar.gz"):
        return tar_members(data)
    return zip_members(data)


def mode_problems(name, members):
    problems = []
    for member, (mode, is_dir, _) in sorted(members.items()):
        permissions = stat.S_IMODE(mode)
        if is_dir:
            wanted = (0o755,)
        else:
            wanted = (0o644, 0o755)
        if permissions not in wanted:
            problems.append(f"{name}: {member} has mode {permissions:04o}, not "
                            + " or ".join(f"{w:04o}" for w in wanted))
    return problems


def licence_problems(name, members, licence):
    def ending(suffix):
        return [content for member, (_, _, content) in members.items() if member.endswith(suffix)]
    if name.endswith(".deb"):
        copyright_files = ending("/usr/share/doc/rowcol-layouts/copyright")
        if not copyright_files or b"\nLicense: Expat\n" not in copyright_files[0]:
            return [f"{name}: its copyright file does not give the licence as Expat"]
        return []
    if name.endswith(".tar.gz"):
        found = ending("/share/doc/rowcol-layouts/LICENSE")
        wanted = licence
    else:
        # A ZIP's one folder holds the licence beside the programs or the page.
        windows = not name.endswith("-web.zip")
        file_name = "LICENSE.txt" if windows else "LICENSE"
        found = [content for member, (_, _, content) in members.items()
                 if member.count("/") == 1 and member.endswith("/" + file_name)]
        wanted = licence.replace(b"\n", b"\r\n") if windows else licence
    if found != [wanted]:
        return [f"{name}: holds no LICENSE that is the project's licence"]
    return []


def main():
    source, build = sys.argv[1:3]
    with open(os.path.join(source, "LICENSE"), "rb") as text:
        licence = text.read()
    problems = []
    with tempfile.TemporaryDirectory() as packed:
        os.umask(0o002)
        subprocess.run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", packed],
                       check=True, stdout=subprocess.DEVNULL)
        packages = sorted(name for name in os.listdir(packed)
                          if name.endswith((".deb", ".tar.gz", ".zip")))
        if not packages:
            problems.append("cpack made no package")
        for name in packages:
            members = members_of(os.path.join(packed, name))
            problems += mode_problems(name, members)
            problems += licence_problems(name, members, licence)
    for problem in problems:
        print(problem)
    print(f"checked: {', '.join(packages)}")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
