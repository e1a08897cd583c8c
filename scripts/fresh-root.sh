#!/usr/bin/env bash
# Runs a command of the README in a new minimal Debian 12 root holding only git, sudo and
# make, on a clone of this checkout's committed HEAD, so that a package the set-up script
# forgot cannot hide behind what this machine already has.
#
#   scripts/fresh-root.sh [COMMAND]     default: scripts/setup.sh && make test
#
# Needs root, debootstrap (installed when missing) and bind mounts. Exit code 3 means the
# root could not be made here (nothing was run); otherwise the command's own exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-"scripts/setup.sh && make test"}
src=$(pwd)

unable() {
  echo "fresh-root: não foi possível preparar uma raiz nova: $*" >&2
  exit 3
}

[ "$(id -u)" -eq 0 ] || unable "é preciso ser root"
if ! command -v debootstrap >/dev/null; then
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap; } \
    >/dev/null 2>&1 || unable "o pacote debootstrap não pôde ser instalado"
fi

# The mirrors this machine's own apt sources name (deb822 or one-line form).
mirror_for() {
  local suite=$1
  {
    grep -hE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v s="$suite" '{ for (i = 2; i < NF; i++) if ($i ~ /^https?:/ && $(i + 1) == s) print $i }'
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v s="$suite" 'BEGIN { RS = ""; FS = "\n" } {
        uri = ""; ok = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { split($i, a, /[ \t]+/); uri = a[2] }
          if ($i ~ /^Suites:/) { n = split($i, b, /[ \t]+/); for (j = 2; j <= n; j++) if (b[j] == s) ok = 1 }
        }
        if (ok && uri != "") print uri }' "$f"
    done
  } | head -n 1
}
mirror=$(mirror_for bookworm)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
security=$(mirror_for bookworm-security)

root=$(mktemp -d /var/tmp/tramonel-root.XXXXXX)
chmod 755 "$root"
mounts=()
cleanup() {
  local i pid
  # Whatever still runs inside the root (a build, a test's server) ends first.
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "${pid#/proc/}" 2>/dev/null
  done
  sleep 1
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  # Never delete through a mount that is still there (it would reach this machine's /dev).
  if ! grep -q " $root/" /proc/mounts; then
    rm -rf --one-file-system "$root"
  else
    echo "fresh-root: $root ainda tem pontos de montagem; não foi apagado" >&2
  fi
}
trap cleanup EXIT

started=$(date +%s)
echo "fresh-root: debootstrap bookworm de $mirror em $root"
debootstrap --variant=minbase --include=git,sudo,make,ca-certificates bookworm "$root" "$mirror" \
  >"$root.debootstrap.log" 2>&1 || { tail -n 20 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; unable "debootstrap falhou"; }
rm -f "$root.debootstrap.log"

{
  echo "deb $mirror bookworm main"
  echo "deb $mirror bookworm-updates main"
  [ -n "$security" ] && echo "deb $security bookworm-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# Packages installed in the root must not start their services on this machine.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
chmod 1777 "$root/tmp"

bind() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2" || unable "montagem de $2 recusada"
  mounts+=("$root$2")
  # Private, so that what is mounted below it never shows up on this machine's own tree.
  mount --make-rprivate "$root$2" || unable "montagem de $2 não pôde ser isolada"
}
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind tmpfs /dev/shm -t tmpfs -o mode=1777

git clone -q --no-hardlinks "$src" "$root/root/tramonel"
echo "fresh-root: raiz pronta em $(($(date +%s) - started)) s; executando: $command"

set +e
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  ${CI:+CI=$CI} bash -c "cd /root/tramonel && $command"
rc=$?
set -e
echo "fresh-root: terminado em $(($(date +%s) - started)) s com código $rc"
exit "$rc"
