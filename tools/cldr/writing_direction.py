#!/usr/bin/env python3
"""Writes the table of languages written right to left, for core/WritingDirection.cpp.

From CLDR: the scripts written right to left (properties/scriptMetadata.txt, its
RTL column) and the script each language, or language in a region, is most likely
written in (supplemental/likelySubtags.xml). The table holds, lower case and joined
by '-', every language and language-region whose likely script is written right to
left, and every region of such a language where it is written left to right
(Sindhi in India).

usage: writing_direction.py LIKELY_SUBTAGS_XML SCRIPT_METADATA_TXT OUT_INC
"""
import sys
import xml.etree.ElementTree as ElementTree


def right_to_left_scripts(metadata_path):
    scripts = set()
    with open(metadata_path, encoding="utf-8") as metadata:
        for line in metadata:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [f.strip() for f in line.split(";")]
            if len(fields) > 6 and fields[6] == "YES":
                scripts.add(fields[0])
    return scripts


def likely_scripts(likely_path):
    """(language, region or None) -> script, for the entries without a script of their own."""
    likely = {}
    for entry in ElementTree.parse(likely_path).getroot().iter("likelySubtag"):
        source, target = entry.get("from").split("_"), entry.get("to").split("_")
        if source[0] == "und" or len(target) < 2 or len(source) > 2:
            continue
        if len(source) == 2 and not (source[1].isupper() or source[1].isdigit()):
            continue  # language_Script: the tag names its script itself
        likely[(source[0], source[1] if len(source) == 2 else None)] = target[1]
    return likely


def main():
    likely_path, metadata_path, out_path = sys.argv[1:4]
    rtl = right_to_left_scripts(metadata_path)
    likely = likely_scripts(likely_path)
    right, left = [], []
    for (language, region), script in likely.items():
        tag = language if region is None else f"{language}-{region.lower()}"
        if script in rtl:
            right.append(tag)
        elif region is not None and likely.get((language, None)) in rtl:
            left.append(tag)

    def array(name, items):
        body = "".join(f'    "{item}",\n' for item in sorted(items))
        return f"constexpr std::string_view {name}[] = {{\n{body}}};\n"

    with open(out_path, "w", encoding="utf-8") as out:
        out.write("// Made by tools/cldr/writing_direction.py from CLDR's likely subtags; do not edit.\n")
        out.write(array("kScriptsRightToLeft", [s.lower() for s in rtl]))
        out.write(array("kLikelyRightToLeft", right))
        out.write(array("kLikelyLeftToRight", left))


if __name__ == "__main__":
    main()
