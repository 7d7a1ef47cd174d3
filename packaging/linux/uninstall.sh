#!/bin/sh
# Removes exactly the file-manager actions that install.sh added for the current user (its
# list is in ~/.local/share/tavrinel/installed), and install.sh's own folder there. Thunar's
# other actions are kept.
#   uninstall.sh [--quiet]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
own=$data/tavrinel
if [ ! -f "$own/installed" ]; then
  [ "${1:-}" = --quiet ] || echo "No Tavrinel actions installed for $(id -un)."
  exit 0
fi
helper=$own/thunar_actions.py
[ -f "$helper" ] || helper=$here/thunar_actions.py
while IFS= read -r entry; do
  case $entry in
    thunar:*)
      uca=${entry#thunar:}
      if [ -f "$uca" ] && command -v python3 >/dev/null 2>&1; then python3 "$helper" remove "$uca"; fi
      ;;
    ?*) rm -f "$entry" ;;
  esac
done <"$own/installed"
rm -f "$own/installed" "$own/action" "$own/uninstall.sh" "$own/thunar_actions.py" "$own/actions.list"
rmdir "$own" 2>/dev/null || true
[ "${1:-}" = --quiet ] || echo "Tavrinel actions removed for $(id -un)."
