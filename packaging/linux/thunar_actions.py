#!/usr/bin/env python3
"""Adds or removes Tavrinel's custom actions in Thunar's uca.xml, keeping every other action.

    thunar_actions.py add FILE LAUNCHER [DEFAULT]   DEFAULT: the system's uca.xml, the start
                                                    when FILE does not exist yet
    thunar_actions.py remove FILE

The actions are those of actions.list beside this script; each runs "LAUNCHER OPTIONS -- %F".
Thunar matches folders by name as it matches files, so each action has a twin for folders
(tavrinel-folder-to-ID: any name, folders only), which converts every subtitle file beneath.
"""
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
PATTERNS = "*.smi;*.sami;*.srt;*.ass;*.ssa;*.vtt;*.SMI;*.SAMI;*.SRT;*.ASS;*.SSA;*.VTT"


def actions():
    """(id, menu entry, options) of every line of actions.list."""
    with open(os.path.join(HERE, "actions.list"), encoding="utf-8") as f:
        return [line.rstrip("\n").split("|") for line in f if "|" in line and not line.startswith("#")]


def load(path, default):
    for candidate in (path, default):
        if candidate and os.path.exists(candidate):
            return ET.parse(candidate)
    return ET.ElementTree(ET.Element("actions"))


def ours(action):
    uid = action.find("unique-id")
    return uid is not None and (uid.text or "").startswith("tavrinel-")


def main():
    command, path = sys.argv[1], sys.argv[2]
    tree = load(path, sys.argv[4] if command == "add" and len(sys.argv) > 4 else "")
    root = tree.getroot()
    for action in [a for a in root.findall("action") if ours(a)]:
        root.remove(action)
    if command == "add":
        launcher = sys.argv[3]
        for kind, patterns, conditions in (("to", PATTERNS, ("other-files", "text-files")),
                                           ("folder-to", "*", ("directories",))):
            for id_, name, options in actions():
                action = ET.SubElement(root, "action")
                for tag, text in [("icon", "text-x-generic"), ("name", f"Tavrinel: {name}"),
                                  ("unique-id", f"tavrinel-{kind}-{id_}"),
                                  ("command", f"'{launcher}' {options} -- %F"),
                                  ("description", f"Tavrinel: {name}"), ("patterns", patterns)]:
                    ET.SubElement(action, tag).text = text
                for condition in conditions:
                    ET.SubElement(action, condition)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main()
