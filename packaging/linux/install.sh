#!/bin/sh
# Adds the Tavrinel actions (SRT로 변환 / SMI로 변환 / ASS로 변환) to the file managers of the
# current user: Nautilus (scripts), Dolphin (service menu), Nemo (actions), Thunar (custom
# actions) and the "Open with" list. Each action passes all selected files to one process.
#
#   install.sh [PROGRAM]     PROGRAM: the tavrinel binary (default: the one on PATH)
#
# No administrator rights; uninstall.sh removes exactly what this adds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$(command -v tavrinel || true)}
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "install.sh: tavrinel not found; give its path: install.sh /path/to/tavrinel" >&2
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
case $program in
  *[!A-Za-z0-9_./+-]*) echo "install.sh: the program's path must not hold blanks or quotes: $program" >&2; exit 1 ;;
esac
data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}

# Copies a template with the program's path filled in.
fill() {  # template target [mode]
  mkdir -p "$(dirname "$2")"
  sed "s|@TAVRINEL@|$program|g" "$here/$1" >"$2"
  chmod "${3:-644}" "$2"
}

# Nautilus: one script per target; it is given the selected files as arguments.
for target in srt smi ass vtt; do
  upper=$(echo "$target" | tr a-z A-Z)
  script="$data/nautilus/scripts/Tavrinel: ${upper}로 변환"
  mkdir -p "$(dirname "$script")"
  printf '#!/bin/sh\nexec "%s" --to %s "$@"\n' "$program" "$target" >"$script"
  chmod 755 "$script"
done
# Both languages of a film in one ASS file.
script="$data/nautilus/scripts/Tavrinel: 이중 자막으로 변환"
printf '#!/bin/sh\nexec "%s" --to ass --dual "$@"\n' "$program" >"$script"
chmod 755 "$script"

# Dolphin: Plasma 6 reads kio/servicemenus (the file must be executable), Plasma 5 kservices5.
fill tavrinel-servicemenu.desktop.in "$data/kio/servicemenus/tavrinel.desktop" 755
fill tavrinel-servicemenu.desktop.in "$data/kservices5/ServiceMenus/tavrinel.desktop"

# Nemo.
for target in srt smi ass vtt dual; do
  fill "tavrinel-to-$target.nemo_action.in" "$data/nemo/actions/tavrinel-to-$target.nemo_action"
done

# "Open with" (GNOME and the others): the application entry with one action per target.
fill tavrinel.desktop.in "$data/applications/tavrinel.desktop"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" 2>/dev/null || true

# Thunar keeps all custom actions in one file; ours are merged in by their unique ids.
if command -v python3 >/dev/null 2>&1; then
  python3 "$here/thunar_actions.py" add "$config/Thunar/uca.xml" "$program"
else
  echo "install.sh: python3 missing; Thunar actions not added" >&2
fi
echo "Tavrinel actions installed for $(id -un) (program: $program)."
echo "Nautilus: right-click > Scripts; Dolphin: right-click > Tavrinel; Nemo, Thunar: right-click."
