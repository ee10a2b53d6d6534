#!/usr/bin/env bash
# Installs the build into an empty prefix and checks what a desktop needs:
# the program, the desktop entry, the hicolor icons and the AppStream data,
# all under one id and pointing at each other; the order command; and the
# licence, changelog and manual pages a package carries.
set -euo pipefail
cmake=$1 build=$2 prefix=$3 source=$4 id=$5

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() { echo "FAIL: $*"; status=1; }

[ -x "$prefix/bin/truba" ] || fail "bin/truba is missing or not executable"
if [ -x "$prefix/bin/truba-calc" ]; then
    "$prefix/bin/truba-calc" -a 57 -s 3.5 -l 12 | grep -q ';55,4;55,4;' ||
        fail "bin/truba-calc does not give 55,4 kg for 12 m of 57 x 3.5"
else
    fail "bin/truba-calc is missing or not executable"
fi

entry=$prefix/share/applications/$id.desktop
if [ -f "$entry" ]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$id" ] || fail "Icon=$icon, expected $id"
else
    fail "share/applications/$id.desktop is missing"
fi

for n in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png
    if [ ! -f "$png" ]; then fail "icon ${n}x${n} is missing"; continue; fi
    cmp -s "$png" "$source/src/app/resources/icons/$n/truba.png" ||
        fail "icon ${n}x${n} differs from src/app/resources/icons/$n/truba.png"
    # Width and height from the PNG header, big-endian at bytes 16..23.
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${n}x${n}" ] || fail "icon in ${n}x${n} is $size"
done

svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
if [ -f "$svg" ]; then
    cmp -s "$svg" "$source/src/app/resources/icons/scalable/truba.svg" ||
        fail "the scalable icon differs from src/app/resources/icons/scalable/truba.svg"
    grep -q '<svg [^>]*viewBox=' "$svg" || fail "the scalable icon has no viewBox"
else
    fail "icon scalable/apps/$id.svg is missing"
fi

# What a distribution expects beside the programs: licence, changelog, manuals.
cmp -s "$prefix/share/doc/truba/copyright" "$source/LICENSE" ||
    fail "share/doc/truba/copyright is missing or is not LICENSE"
gzip -t "$prefix/share/doc/truba/changelog.gz" 2>/dev/null ||
    fail "share/doc/truba/changelog.gz is missing or not gzip"
for page in truba truba-calc; do
    if gzip -t "$prefix/share/man/man1/$page.1.gz" 2>/dev/null; then
        zcat "$prefix/share/man/man1/$page.1.gz" | cmp -s - "$source/dist/$page.1" ||
            fail "the installed manual page differs from dist/$page.1"
    else
        fail "share/man/man1/$page.1.gz is missing or not gzip"
    fi
done

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -qF "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -qF ">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable is not $id.desktop"
else
    fail "share/metainfo/$id.metainfo.xml is missing"
fi

[ $status -eq 0 ] && echo "install tree OK in $prefix"
exit $status
