#!/bin/sh
# Writes the action files of Nemo, Dolphin and Nautilus for every line of actions.list. Each
# action also shows for folders ("dir", inode/directory): Tavrinel converts every subtitle
# file beneath a folder.
#
#   make_actions.sh system OUTDIR           actions that run "tavrinel --dialog OPTIONS -- FILES"
#                                           (for the system-wide folders; the program on PATH)
#   make_actions.sh user OUTDIR LAUNCHER    actions that run "LAUNCHER OPTIONS -- FILES" (the user's
#                                           launcher, which says so when Tavrinel is gone), and the
#                                           Nautilus scripts
#
# OUTDIR gets nemo/tavrinel-to-ID.nemo_action, kio/tavrinel.desktop (the Dolphin service menu)
# and, for a user, nautilus/"Tavrinel: NAME".
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=$1 out=$2
case $mode in
  system) command_for() { echo "tavrinel --dialog $1 -- %F"; } ;;
  user) launcher=$3; command_for() { echo "$launcher $1 -- %F"; } ;;
  *) echo "make_actions.sh: unknown mode $mode" >&2; exit 2 ;;
esac
mkdir -p "$out/nemo" "$out/kio"
actions() { grep -v '^#' "$here/actions.list" | grep '|'; }
actions | while IFS='|' read -r id name options; do
  cat >"$out/nemo/tavrinel-to-$id.nemo_action" <<ACTION
[Nemo Action]
Name=Tavrinel: $name
Comment=Tavrinel: $name
Exec=$(command_for "$options")
Icon-Name=text-x-generic
Selection=notnone
Extensions=smi;sami;srt;ass;ssa;vtt;dir;
Mimetypes=application/x-sami;application/x-subrip;text/x-ssa;text/x-ass;text/vtt;inode/directory;
Quote=double
ACTION
  if [ "$mode" = user ]; then
    mkdir -p "$out/nautilus"
    # Nautilus gives the selected files as arguments.
    printf '#!/bin/sh\nexec '"'"'%s'"'"' %s -- "$@"\n' "$launcher" "$options" >"$out/nautilus/Tavrinel: $name"
    chmod 755 "$out/nautilus/Tavrinel: $name"
  fi
done
# Dolphin: one service menu with one action per format, in a Tavrinel submenu.
ids=$(actions | while IFS='|' read -r id name options; do printf 'to-%s;' "$id"; done)
{
  printf '[Desktop Entry]\nType=Service\nName=Tavrinel\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n'
  printf 'MimeType=application/x-sami;application/x-subrip;text/x-ssa;text/x-ass;text/vtt;inode/directory;\n'
  printf 'Actions=%s\nX-KDE-Submenu=Tavrinel\n' "$ids"
  actions | while IFS='|' read -r id name options; do
    printf '\n[Desktop Action to-%s]\nName=Tavrinel: %s\nIcon=text-x-generic\nExec=%s\n' \
      "$id" "$name" "$(command_for "$options")"
  done
} >"$out/kio/tavrinel.desktop"
