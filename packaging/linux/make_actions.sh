#!/bin/sh
# Writes the action files of Nemo, Dolphin and Nautilus for every line of actions.list.
#
#   make_actions.sh system OUTDIR           actions that run "tavrinel --dialog --to FORMAT -- FILES"
#                                           (for the system-wide folders; the program on PATH)
#   make_actions.sh user OUTDIR LAUNCHER    actions that run "LAUNCHER FORMAT FILES" (the user's
#                                           launcher, which says so when Tavrinel is gone), and the
#                                           Nautilus scripts
#
# OUTDIR gets nemo/tavrinel-to-FORMAT.nemo_action, kio/tavrinel.desktop (the Dolphin service
# menu) and, for a user, nautilus/"Tavrinel: FORMAT로 변환".
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=$1 out=$2
case $mode in
  system) command_for() { echo "tavrinel --dialog --to $1 -- %F"; } ;;
  user) launcher=$3; command_for() { echo "$launcher $1 %F"; } ;;
  *) echo "make_actions.sh: unknown mode $mode" >&2; exit 2 ;;
esac
mkdir -p "$out/nemo" "$out/kio"
grep -v '^#' "$here/actions.list" | while read -r target label; do
  [ -n "$target" ] || continue
  cat >"$out/nemo/tavrinel-to-$target.nemo_action" <<ACTION
[Nemo Action]
Name=Tavrinel: ${label}로 변환
Comment=Tavrinel: ${label}로 변환
Exec=$(command_for "$target")
Icon-Name=text-x-generic
Selection=notnone
Extensions=smi;srt;ass;
Mimetypes=application/x-sami;application/x-subrip;text/x-ssa;text/x-ass;
Quote=double
ACTION
  if [ "$mode" = user ]; then
    mkdir -p "$out/nautilus"
    # Nautilus gives the selected files as arguments.
    printf '#!/bin/sh\nexec '"'"'%s'"'"' %s "$@"\n' "$launcher" "$target" >"$out/nautilus/Tavrinel: ${label}로 변환"
    chmod 755 "$out/nautilus/Tavrinel: ${label}로 변환"
  fi
done
# Dolphin: one service menu with one action per format, in a Tavrinel submenu.
ids=$(grep -v '^#' "$here/actions.list" | while read -r target label; do [ -n "$target" ] && printf 'to-%s;' "$target"; done)
{
  printf '[Desktop Entry]\nType=Service\nName=Tavrinel\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n'
  printf 'MimeType=application/x-sami;application/x-subrip;text/x-ssa;text/x-ass;\n'
  printf 'Actions=%s\nX-KDE-Submenu=Tavrinel\n' "$ids"
  grep -v '^#' "$here/actions.list" | while read -r target label; do
    [ -n "$target" ] || continue
    printf '\n[Desktop Action to-%s]\nName=Tavrinel: %s로 변환\nIcon=text-x-generic\nExec=%s\n' \
      "$target" "$label" "$(command_for "$target")"
  done
} >"$out/kio/tavrinel.desktop"
