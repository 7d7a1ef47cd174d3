#!/bin/sh
# Adds the Tavrinel actions (Tavrinel: SRT로 변환 / SMI로 변환 / ASS로 변환) to the file managers
# of the current user, where the package could not put them for everyone: the Nautilus
# scripts and Thunar's custom actions always, Nemo's actions and Dolphin's service menu only
# when no system-wide copy is installed (so that each action appears once). Each action
# passes all selected files to one process.
#
#   install.sh [PROGRAM]     PROGRAM: the tavrinel binary (default: the one on PATH)
#
# No administrator rights. It keeps its launcher, a copy of uninstall.sh and the list of what
# it added in ~/.local/share/tavrinel, so that uninstall.sh there removes exactly that, even
# after the package is gone. Running it again first removes what it added before.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$(command -v tavrinel || true)}
if [ -z "$program" ] || [ ! -x "$program" ]; then
  echo "install.sh: tavrinel not found; give its path: install.sh /path/to/tavrinel" >&2
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}
own=$data/tavrinel
launcher=$own/action
for path in "$program" "$launcher"; do
  case $path in
    *[!A-Za-z0-9_./+-]*) echo "install.sh: this path must not hold blanks or quotes: $path" >&2; exit 1 ;;
  esac
done

if [ -f "$own/installed" ]; then
  sh "$here/uninstall.sh" --quiet
fi
mkdir -p "$own"
cp "$here/uninstall.sh" "$here/thunar_actions.py" "$here/actions.list" "$own/"
sed "s|@TAVRINEL@|$program|g" "$here/action.in" >"$launcher"
chmod 755 "$launcher" "$own/uninstall.sh"
manifest=$own/installed
: >"$manifest"

# Copies a made file into place and notes it for uninstall.sh.
add() {  # source target mode
  mkdir -p "$(dirname "$2")"
  cp "$1" "$2"
  chmod "$3" "$2"
  printf '%s\n' "$2" >>"$manifest"
}

# True when a system data folder (as the file managers look them up) holds this file.
system_has() {  # path below a data folder
  old_ifs=$IFS
  IFS=:
  for dir in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}; do
    if [ -n "$dir" ] && [ -e "$dir/$1" ]; then IFS=$old_ifs; return 0; fi
  done
  IFS=$old_ifs
  return 1
}

made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
sh "$here/make_actions.sh" user "$made" "$launcher"

# Nautilus: scripts exist per user only.
for script in "$made"/nautilus/*; do
  add "$script" "$data/nautilus/scripts/$(basename "$script")" 755
done

# Nemo lists the actions of every data folder, so a second copy would show twice.
for action in "$made"/nemo/*; do
  name=$(basename "$action")
  system_has "nemo/actions/$name" || add "$action" "$data/nemo/actions/$name" 644
done

# Dolphin: Plasma 6 reads kio/servicemenus (the file must be executable), Plasma 5 kservices5.
if ! system_has kio/servicemenus/tavrinel.desktop && ! system_has kservices5/ServiceMenus/tavrinel.desktop; then
  add "$made/kio/tavrinel.desktop" "$data/kio/servicemenus/tavrinel.desktop" 755
  add "$made/kio/tavrinel.desktop" "$data/kservices5/ServiceMenus/tavrinel.desktop" 644
fi

# Thunar keeps all custom actions in one file; ours are merged in by their unique ids. A user
# without the file has the system's default actions, which the new file must keep.
if command -v python3 >/dev/null 2>&1; then
  default=""
  old_ifs=$IFS
  IFS=:
  for dir in ${XDG_CONFIG_DIRS:-/etc/xdg}; do
    if [ -z "$default" ] && [ -n "$dir" ] && [ -f "$dir/Thunar/uca.xml" ]; then default=$dir/Thunar/uca.xml; fi
  done
  IFS=$old_ifs
  python3 "$own/thunar_actions.py" add "$config/Thunar/uca.xml" "$launcher" "$default"
  printf 'thunar:%s\n' "$config/Thunar/uca.xml" >>"$manifest"
else
  echo "install.sh: python3 missing; Thunar actions not added" >&2
fi
echo "Tavrinel actions installed for $(id -un) (program: $program)."
echo "Nautilus: right-click > Scripts; Dolphin: right-click > Tavrinel; Nemo, Thunar: right-click."
echo "To remove them: sh $own/uninstall.sh"
