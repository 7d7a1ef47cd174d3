#!/bin/sh
# Removes the file-manager actions that install.sh added for the current user.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}
for upper in SRT SMI ASS VTT; do rm -f "$data/nautilus/scripts/Tavrinel: ${upper}로 변환"; done
rm -f "$data/nautilus/scripts/Tavrinel: 이중 자막으로 변환"
rm -f "$data/kio/servicemenus/tavrinel.desktop" "$data/kservices5/ServiceMenus/tavrinel.desktop"
for target in srt smi ass vtt dual; do rm -f "$data/nemo/actions/tavrinel-to-$target.nemo_action"; done
rm -f "$data/applications/tavrinel.desktop"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" 2>/dev/null || true
if [ -f "$config/Thunar/uca.xml" ] && command -v python3 >/dev/null 2>&1; then
  python3 "$here/thunar_actions.py" remove "$config/Thunar/uca.xml"
fi
echo "Tavrinel actions removed for $(id -un)."
