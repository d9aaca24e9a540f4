#!/usr/bin/env bash
# Tries the README's two commands, `make run` and `make test`, as a new user would: on fresh
# minbase roots of this machine's Debian release, made with mmdebstrap from this machine's apt
# sources (and its proxy, if apt has one), holding only git, make and ca-certificates. In each
# root, a clean clone of the commit checked goes through the steps of one scenario of the table
# below, as root or as a user who is not; every root starts from the same pristine tarball.
# Nothing is taken from this machine's builds: each root installs and builds everything itself.
# Usage (as root): check_fresh_machine.sh [REPOSITORY [JOBS]]   (default: this clone, nproc)
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
jobs=${2:-$(nproc)}

scenarios=(
  "name=fresh, failed attempts, then make run first; account=root;
   steps=install-fails configure-fails run-alone run test run"
  "name=fresh, not root, make test first; account=builder;
   steps=refused-run paste refused-run refused-test paste test-sanitize run"
)
# The steps:
#   run              printf 'User examples/user.txt\n' | make run prints exactly the example's
#                    dialogue: the prompt, the numbers of the lines examined, examples/user.listing
#   run-alone        the same, with nothing of the tests installed or built
#   test             make test passes
#   test-sanitize    make test SANITIZE=1 passes: the same suite, built with the sanitizers, in
#                    build/sanitize; CI's one run of it
#   refused-run      make run (refused-test: make test) fails at once, builds nothing, prints
#   refused-test     nothing on standard output and, on a line of its own, one command to paste
#   paste            root runs that command as printed (minbase has no sudo, so it names none),
#                    with apt set to leave out the packages the named ones only recommend: the
#                    names must be enough on their own
#   install-fails    make run fails where apt cannot reach the mirror, and configures nothing
#   configure-fails  make run fails where the compiler does not work, leaving CMakeCache.txt
# In a tree configured before a step that passes, the step reconfigures nothing from scratch
# and leaves the tool's binary as it was.

[ "$(id -u)" -eq 0 ] || {
  echo "$0 makes roots and enters them with chroot: run it as root" >&2
  exit 2
}
command -v mmdebstrap >/dev/null 2>&1 || {
  echo "installing mmdebstrap" >&2
  DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends mmdebstrap \
    </dev/null >&2
}

work=$(mktemp -d /var/tmp/fresh-machine.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
trap 'exit 130' INT TERM
# What the check says reaches standard error at once; what the scenarios' commands print goes to
# a log for each, shown where the scenario fails.
exec 3>&2
say() { echo "fresh machine: $*" >&3; }

# This machine's release, apt sources, the keyrings they name, and the proxy apt uses.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources}; do
  [ -s "$file" ] && sources+=("$file")
done
[ "${#sources[@]}" -gt 0 ] || { echo "no apt sources in /etc/apt" >&2; exit 1; }
options=()
keyrings=$(sed -n 's|^Signed-By: *\(/.*\)|\1|p; s|.*signed-by=\(/[^] ]*\).*|\1|p' "${sources[@]}")
for keyring in $(sort -u <<<"$keyrings"); do
  [ -f "$keyring" ] &&
    options+=("--setup-hook=mkdir -p \"\$1${keyring%/*}\" && cp $keyring \"\$1$keyring\"")
done
while IFS= read -r setting; do
  options+=("--aptopt=$setting")
done < <(apt-config dump | grep -E '^Acquire::(http|https|ftp)::Proxy' || true)

if [ -n "$(git -C "$repo" status --porcelain)" ]; then
  say "changes not committed are left out: the check is of $(git -C "$repo" rev-parse --short HEAD)"
fi
git -C "$repo" bundle create "$work/structfields.bundle" HEAD 2>/dev/null
expected=$work/expected
{
  printf 'struct name, path to file (including struct): '
  seq 1 12
  git -C "$repo" show HEAD:examples/user.listing
} >"$expected"

say "making a minbase root of $release from ${sources[*]}"
checked=$SECONDS
# The package lists are cleaned, as mmdebstrap leaves them and a new user finds them. dpkg does
# not sync each file it unpacks, as in build roots and container images: a root that is thrown
# away needs no sync.
mmdebstrap --quiet --variant=minbase --include=git,make,ca-certificates \
  --dpkgopt=force-unsafe-io \
  "${options[@]}" "$release" "$work/pristine.tar" "${sources[@]}" </dev/null
say "root made in $((SECONDS - checked)) s"

# Runs a command in ROOT, as ACCOUNT, in a mount namespace of its own: /proc, /dev, /sys and a
# tmpfs on /tmp, all gone when it ends. The environment is a login's, with apt's proxy if any.
inside() {
  local root=$1 account=$2
  shift 2
  local home=/root
  [ "$account" = root ] || home=/home/$account
  unshare --mount --propagation private --fork sh -c '
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    exec chroot "$root" "$@"' sh "$root" \
    setpriv --reuid="$account" --regid="$account" --init-groups \
    env -i HOME="$home" USER="$account" LOGNAME="$account" LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin TERM="${TERM:-dumb}" \
    ${http_proxy:+http_proxy="$http_proxy"} \
    ${https_proxy:+https_proxy="$https_proxy"} ${no_proxy:+no_proxy="$no_proxy"} \
    sh -c "cd $home/structfields 2>/dev/null || cd $home; $*"
}

# The state of a configured tree that a step must not change: the compiler's identification,
# which only a configure from scratch writes again, and the tool.
tree_state() {
  local tree=$1
  [ -f "$tree/build/build.ninja" ] || return 0
  stat -c '%n %Y' "$tree"/build/CMakeFiles/*/CMakeCXXCompiler.cmake "$tree/build/structfields" \
    2>/dev/null
}

fail() { say "FAILED: $scenario, step $step: $*"; exit 1; }

# One step of a scenario, in ROOT; the tree is TREE on the host, the account's clone inside.
run_step() {
  local root=$1 account=$2 tree=$3 out=$1.out err=$1.err status=0
  case $step in
    run | run-alone)
      inside "$root" "$account" "printf 'User examples/user.txt\n' | make run JOBS=$jobs" \
        >"$out" || status=$?
      [ "$status" -eq 0 ] || fail "status $status"
      cmp -s "$out" "$expected" || {
        diff "$expected" "$out" >&2 || true
        fail "not the example's dialogue"
      }
      if [ "$step" = run-alone ]; then
        [ ! -e "$tree/build/tests" ] || fail "the tests were configured"
        local gtest
        gtest=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' libgtest-dev 2>&1) ||
          true
        [ "$gtest" != "install ok installed" ] || fail "GoogleTest was installed"
      fi
      ;;
    test | test-sanitize)
      local flags=""
      [ "$step" = test ] || flags="SANITIZE=1"
      inside "$root" "$account" "make test $flags JOBS=$jobs" >&2 || fail "make test $flags failed"
      ;;
    refused-run | refused-test)
      local target=${step#refused-} before=no
      [ -e "$tree/build" ] && before=yes
      inside "$root" "$account" "make $target JOBS=$jobs </dev/null" >"$out" 2>"$err" || status=$?
      cat "$err" >&2
      [ "$status" -ne 0 ] || fail "make $target did not stop"
      [ ! -s "$out" ] || fail "standard output was not empty"
      [ "$before" = yes ] || [ ! -e "$tree/build" ] || fail "make $target built something"
      [ "$(grep -c '^apt-get ' "$err")" -eq 1 ] || fail "not one command to paste"
      pasted=$(grep '^apt-get ' "$err")
      [[ $pasted =~ ^apt-get\ update\ \&\&\ apt-get\ install(\ [a-z0-9][a-z0-9.+-]*)+$ ]] ||
        fail "not a command to paste"
      ;;
    paste)
      echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/zz-no-recommends"
      inside "$root" root "export DEBIAN_FRONTEND=noninteractive; yes | { $pasted; }" >&2 ||
        status=$?
      rm "$root/etc/apt/apt.conf.d/zz-no-recommends"
      [ "$status" -eq 0 ] || fail "$pasted failed"
      ;;
    install-fails)
      # A proxy that nothing answers, read after the machine's own settings.
      printf 'Acquire::%s::Proxy "http://127.0.0.1:9/";\n' http https \
        >"$root/etc/apt/apt.conf.d/zz-unreachable"
      inside "$root" "$account" "make run JOBS=$jobs </dev/null" >"$out" 2>"$err" || status=$?
      rm "$root/etc/apt/apt.conf.d/zz-unreachable"
      tail -n 3 "$err" >&2
      [ "$status" -ne 0 ] || fail "make run passed without the mirror"
      [ ! -e "$tree/build/build.ninja" ] || fail "the tree was configured"
      ;;
    configure-fails)
      inside "$root" "$account" "CXX=false make run JOBS=$jobs </dev/null" >"$out" 2>"$err" ||
        status=$?
      tail -n 3 "$err" >&2
      [ "$status" -ne 0 ] || fail "make run passed with a compiler that fails"
      [ -f "$tree/build/CMakeCache.txt" ] || fail "the failed configure left no CMakeCache.txt"
      ;;
    *) fail "no such step" ;;
  esac
}

# A field of a row of the table, by its name.
field() { tr -s ' \n' ' ' <<<"$1" | sed -n "s/.*$2=\([^;]*\).*/\1/p"; }

# One scenario of the table, in a root of its own, ROOT.
run_scenario() {
  local row=$1 root=$2 start=$SECONDS home=/root before began
  scenario=$(field "$row" name)
  account=$(field "$row" account)
  steps=$(field "$row" steps)
  say "scenario: $scenario, as $account: $steps"
  mkdir "$root"
  tar -xf "$work/pristine.tar" -C "$root"
  cp "$work/structfields.bundle" "$root/"
  if [ "$account" != root ]; then
    home=/home/$account
    inside "$root" root "useradd --create-home $account"
  fi
  inside "$root" "$account" \
    "git -c advice.detachedHead=false clone -q /structfields.bundle $home/structfields"
  tree=$root$home/structfields
  pasted=""
  for step in $steps; do
    say "$scenario: $step"
    before=$(tree_state "$tree")
    began=$SECONDS
    run_step "$root" "$account" "$tree"
    case $step in run* | test*)
      [ -z "$before" ] || [ "$before" = "$(tree_state "$tree")" ] ||
        fail "the configured tree was done again" ;;
    esac
    say "$scenario: $step passed in $((SECONDS - began)) s"
  done
  rm -rf --one-file-system "$root"
  say "passed: $scenario, in $((SECONDS - start)) s"
}

# The scenarios run side by side: while one downloads or unpacks packages, another compiles.
pids=()
for index in "${!scenarios[@]}"; do
  run_scenario "${scenarios[$index]}" "$work/root-$index" >"$work/log-$index" 2>&1 &
  pids+=("$!")
done
failed=0
for index in "${!pids[@]}"; do
  wait "${pids[$index]}" && continue
  failed=1
  say "the end of the log of: $(field "${scenarios[$index]}" name)"
  tail -n 60 "$work/log-$index" >&2
done
[ "$failed" -eq 0 ] || exit 1
say "all scenarios passed in $((SECONDS - checked)) s"
