#!/usr/bin/env python3
"""Rewrites packages so that nothing in them depends on who built them:
every member owned by uid and gid 0 with no owner or group name, in the
order of its name, and no time or name of the build in the compression
header. Times of the members are kept (the package time they already
carry). A Debian package keeps what CPack writes in it (every file owned
by root, with the package time), but its three parts are given the mode
0644, which CPack takes from the umask of whoever packs it.
    neutral_archive.py PACKAGE.tar.gz|PACKAGE.zip|PACKAGE.deb...
"""
import gzip
import io
import sys
import tarfile
import zipfile


def neutral_tar_gz(path):
    with tarfile.open(path, "r:gz") as original:
        members = [(member, original.extractfile(member).read() if member.isfile() else None)
                   for member in original.getmembers()]
    output = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=output, mtime=0) as compressed:
        with tarfile.open(fileobj=compressed, mode="w", format=tarfile.GNU_FORMAT) as rewritten:
            for member, content in sorted(members, key=lambda pair: pair[0].name):
                member.uid = member.gid = 0
                member.uname = member.gname = ""
                rewritten.addfile(member, io.BytesIO(content) if content is not None else None)
    with open(path, "wb") as package:
        package.write(output.getvalue())


def neutral_zip(path):
    with zipfile.ZipFile(path) as original:
        members = [(info, original.read(info)) for info in original.infolist()]
    output = io.BytesIO()
    with zipfile.ZipFile(output, "w") as rewritten:
        for info, content in sorted(members, key=lambda pair: pair[0].filename):
            # No extra fields: they are where a builder's uid and gid go.
            entry = zipfile.ZipInfo(info.filename, date_time=info.date_time)
            entry.create_system = 3
            entry.external_attr = info.external_attr
            entry.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
            rewritten.writestr(entry, content)
    with open(path, "wb") as package:
        package.write(output.getvalue())


def neutral_deb(path):
    # An ar archive: its magic, then per member a 60-byte header (name 16,
    # time 12, owner 6, group 6, mode 8, size 10, end 2) and the data,
    # padded to an even length.
    with open(path, "rb") as package:
        data = bytearray(package.read())
    if not data.startswith(b"!<arch>\n"):
        sys.exit(f"neutral_archive: not an ar archive: {path}")
    at = 8
    while at < len(data):
        header = data[at:at + 60]
        if len(header) < 60 or header[58:60] != b"`\n":
            sys.exit(f"neutral_archive: a damaged member header in {path} at byte {at}")
        data[at + 40:at + 48] = b"100644".ljust(8)
        size = int(header[48:58].decode("ascii").strip())
        at += 60 + size + (size % 2)
    with open(path, "wb") as package:
        package.write(data)


for package in sys.argv[1:]:
    if package.endswith(".tar.gz"):
        neutral_tar_gz(package)
    elif package.endswith(".zip"):
        neutral_zip(package)
    elif package.endswith(".deb"):
        neutral_deb(package)
    else:
        sys.exit(f"neutral_archive: not a package of ours: {package}")
