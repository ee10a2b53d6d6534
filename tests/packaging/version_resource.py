#!/usr/bin/env python3
"""Compiles the configured truba.rc with MinGW windres and reads the result back.

The .res is parsed field by field, so a wrong number, a mis-decoded Cyrillic
string (a missing code page pragma), a wrong language block or an icon path
pointing at some other file all fail here, on Linux, without a Windows build.

usage: version_resource.py WINDRES PREPROCESSOR RC_FILE ICO_FILE VERSION OUT_DIR
Exits 77 (skipped) when WINDRES is empty or missing.
"""
import os
import shutil
import struct
import subprocess
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
LANG_RU = 0x0419
CP_1251 = 1251

EXPECTED_TEXTS = {
    "FileDescription": "Калькулятор для расчета массы труб",
    "Comments": "Типы труб: круглые, прямоугольные, квадратные. " "Добавлены кнопки [Копировать в буфер]",
    "InternalName": "truba",
    "OriginalFilename": "truba.exe",
    "ProductName": "truba",
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def align4(n):
    return (n + 3) & ~3


def read_id(data, pos):
    """A resource type or name: 0xFFFF + ordinal, or a NUL-ended UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_res(data):
    """Entries of a .res file as (type, name, language, payload)."""
    entries, pos = [], 0
    while pos + 8 <= len(data):
        size, header_size = struct.unpack_from("<II", data, pos)
        rtype, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _, _, language = struct.unpack_from("<IHH", data, p)
        payload = data[pos + header_size : pos + header_size + size]
        if size or rtype != 0:  # the leading empty entry marks a 32-bit .res
            entries.append((rtype, name, language, payload))
        pos = align4(pos + header_size + size)
    return entries


def read_node(data, pos):
    """One VS_VERSIONINFO-style node: (key, value bytes, is_text, children)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    key_start = pos + 6
    key_end = key_start
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    p = align4(key_end + 2)
    value_bytes = value_length * 2 if is_text else value_length
    value = data[p : p + value_bytes]
    p = align4(p + value_bytes)
    children = []
    while p < end:
        child, child_end = read_node(data, p)
        children.append(child)
        p = align4(child_end)
    return (key, value, is_text, children), end


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def main():
    windres, preprocessor, rc_file, ico_file, version, out_dir = sys.argv[1:7]
    if not windres or not shutil.which(windres):
        print("i686-w64-mingw32-windres not found (binutils-mingw-w64-i686); skipped")
        return 77
    os.makedirs(out_dir, exist_ok=True)
    res_file = os.path.join(out_dir, "truba.res")
    obj_file = os.path.join(out_dir, "truba_rc.o")
    # No MinGW gcc here: the host compiler preprocesses, as gcc would for windres.
    pp = [
        f"--preprocessor={preprocessor}",
        "--preprocessor-arg=-E",
        "--preprocessor-arg=-xc",
        "--preprocessor-arg=-DRC_INVOKED",
    ]
    for fmt, out in (("res", res_file), ("coff", obj_file)):
        subprocess.run([windres, *pp, "-O", fmt, rc_file, out], check=True)

    with open(obj_file, "rb") as f:
        check(f.read(2) == b"\x4c\x01", "the object file is not an i386 COFF object")

    with open(res_file, "rb") as f:
        entries = read_res(f.read())

    # The version block: Russian, numbered 1.
    versions = [e for e in entries if e[0] == RT_VERSION]
    if not check(len(versions) == 1, f"expected one version resource, found {len(versions)}"):
        return 1
    _, name, language, payload = versions[0]
    check(name == 1, f"version resource is named {name!r}, not 1")
    check(language == LANG_RU, f"version resource language is {language:#06x}, not 0x0419")

    (root_key, fixed, _, blocks), _ = read_node(payload, 0)
    check(root_key == "VS_VERSION_INFO", f"root key is {root_key!r}")
    numbers = [int(x) for x in version.split(".")]
    numbers += [0] * (4 - len(numbers))
    signature, _, file_ms, file_ls, prod_ms, prod_ls = struct.unpack_from("<6I", fixed, 0)
    check(signature == 0xFEEF04BD, "VS_FIXEDFILEINFO signature is wrong")
    want_ms = numbers[0] << 16 | numbers[1]
    want_ls = numbers[2] << 16 | numbers[3]
    check(
        (file_ms, file_ls) == (want_ms, want_ls),
        f"FILEVERSION is {file_ms >> 16},{file_ms & 0xFFFF},{file_ls >> 16},{file_ls & 0xFFFF}, " f"expected {version}",
    )
    check((prod_ms, prod_ls) == (want_ms, want_ls), "PRODUCTVERSION differs from the version")

    blocks = {key: children for key, _, _, children in blocks}
    tables = blocks.get("StringFileInfo", [])
    table_keys = [t[0] for t in tables]
    check(table_keys == ["041904E3"], f"string tables are {table_keys}, expected ['041904E3']")
    strings = {}
    for _, _, _, values in tables:
        for key, value, is_text, _ in values:
            check(is_text == 1, f"string {key} is not marked as text")
            strings[key] = text(value)
    expected = dict(EXPECTED_TEXTS, FileVersion=version, ProductVersion=version)
    for key, want in expected.items():
        got = strings.get(key)
        check(got == want, f"{key}: got {got!r}, expected {want!r}")
    check(set(strings) == set(expected), f"unexpected strings: {sorted(set(strings) - set(expected))}")

    translation = [v for k, v, _, _ in blocks.get("VarFileInfo", []) if k == "Translation"]
    check(
        translation and struct.unpack("<HH", translation[0]) == (LANG_RU, CP_1251),
        "VarFileInfo Translation is not 0x419, 1251",
    )

    # The icon: group MAINICON holding exactly the images of mainicon.ico.
    groups = [e for e in entries if e[0] == RT_GROUP_ICON]
    check([e[1] for e in groups] == ["MAINICON"], f"icon groups are {[e[1] for e in groups]}")
    with open(ico_file, "rb") as f:
        ico = f.read()
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        images.append(ico[offset : offset + size])
    compiled = [e[3] for e in entries if e[0] == RT_ICON]
    check(compiled == images, "the compiled icon images differ from mainicon.ico")

    for message in failures:
        print("FAIL:", message)
    if not failures:
        print(f"version resource OK: {version}, {len(strings)} strings, {len(images)} icon image(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
