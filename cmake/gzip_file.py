#!/usr/bin/env python3
"""Compresses one file as Debian wants its manual pages and changelogs:
best compression, and no name or time in the gzip header, so that two
builds give the same bytes. (`gzip -9n` writes the same deflate bytes but
names Unix in the header, where this names no system: the packages keep the
bytes they have always had.)
    gzip_file.py INPUT OUTPUT
"""
import gzip
import sys

source, target = sys.argv[1:3]
with open(source, "rb") as plain:
    content = plain.read()
with open(target, "wb") as packed:
    with gzip.GzipFile(filename="", mode="wb", fileobj=packed, compresslevel=9, mtime=0) as compressed:
        compressed.write(content)
