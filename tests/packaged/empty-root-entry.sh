# Sourced by the tests that run packaged programs in an empty root: sets
# $enter to the command that runs a program with a folder as its root:
# chroot as root, elsewhere chroot inside a user namespace that makes us
# root for it. Where the system refuses one (inside a chroot, or by its
# settings), the test is skipped: exit 77 with the reason.
# chroot and dpkg's helpers live in sbin, which an ordinary account's PATH
# leaves out.
PATH="$PATH:/usr/sbin:/sbin"
chroot=$(command -v chroot) || {
  echo "chroot not found" >&2
  exit 1
}
if [ "$(id -u)" = 0 ]; then
  as_root=""
elif refusal=$(unshare -r true 2>&1); then
  as_root="unshare -r"
else
  echo "this system refuses the user namespace that enters an empty root without root" \
    "(unshare -r: ${refusal##*: })"
  exit 77
fi
enter="${as_root:+$as_root }$chroot"
