#!/usr/bin/env python3
"""Prints the path a Windows shortcut (.lnk) starts, read from the shortcut's own link
information (the local base path and its common suffix), as Windows' shell resolves it.
  shortcut_target.py SHORTCUT"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO = 0x1, 0x2
LOCAL_BASE_PATH = 0x1


def string_at(data, offset, unicode):
    if unicode:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def target(data):
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise ValueError("not a shortcut: its header is %d bytes" % header_size)
    flags, = struct.unpack_from("<I", data, 0x14)
    offset = header_size
    if flags & HAS_ID_LIST:
        id_list_size, = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    if not flags & HAS_LINK_INFO:
        raise ValueError("the shortcut holds no link information")
    info = offset
    _, info_header, info_flags, _, base, _, suffix = struct.unpack_from("<7I", data, info)
    if not info_flags & LOCAL_BASE_PATH:
        raise ValueError("the shortcut names no local path")
    if info_header >= 0x24:
        base_unicode, suffix_unicode = struct.unpack_from("<2I", data, info + 0x1C)
        return string_at(data, info + base_unicode, True) + string_at(data, info + suffix_unicode, True)
    return string_at(data, info + base, False) + string_at(data, info + suffix, False)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as shortcut:
        try:
            print(target(shortcut.read()))
        except (ValueError, struct.error, IndexError) as error:
            sys.exit("%s: %s" % (sys.argv[1], error))
