#!/usr/bin/env python3
"""Adds or removes Tavrinel's custom actions in Thunar's uca.xml, keeping every other action.

    thunar_actions.py add FILE PROGRAM
    thunar_actions.py remove FILE
"""
import os
import sys
import xml.etree.ElementTree as ET

TARGETS = [("srt", "SRT"), ("smi", "SMI"), ("ass", "ASS"), ("vtt", "VTT")]
# Both languages of a film in one ASS file: (unique id, label, options).
DUAL = ("tavrinel-to-dual", "Tavrinel: 이중 자막으로 변환", "--to ass --dual")
PATTERNS = "*.smi;*.srt;*.ass;*.vtt;*.SMI;*.SRT;*.ASS;*.VTT"


def load(path):
    if os.path.exists(path):
        return ET.parse(path)
    return ET.ElementTree(ET.Element("actions"))


def ours(action):
    uid = action.find("unique-id")
    return uid is not None and (uid.text or "").startswith("tavrinel-")


def main():
    command, path = sys.argv[1], sys.argv[2]
    tree = load(path)
    root = tree.getroot()
    for action in [a for a in root.findall("action") if ours(a)]:
        root.remove(action)
    if command == "add":
        program = sys.argv[3]
        entries = [(f"tavrinel-to-{t}", f"Tavrinel: {upper}로 변환", f"--to {t}") for t, upper in TARGETS]
        for uid, label, options in entries + [DUAL]:
            action = ET.SubElement(root, "action")
            for tag, text in [("icon", "text-x-generic"), ("name", label), ("unique-id", uid),
                              ("command", f"{program} {options} %F"),
                              ("description", label), ("patterns", PATTERNS)]:
                ET.SubElement(action, tag).text = text
            ET.SubElement(action, "other-files")
            ET.SubElement(action, "text-files")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main()
