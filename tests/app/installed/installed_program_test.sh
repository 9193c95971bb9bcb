#!/usr/bin/env bash
# The installed program keeps its configuration files in the data folder of
# whoever runs it and writes nothing beside itself: installed into a staging
# folder, run offscreen against the stand-in keyboard by root (PS/2 needs it),
# whom nothing stops from writing beside the program, and by an ordinary user
# (nobody), each with a scratch home folder. "Save File" lands in
# $HOME/.local/share/zolt/DAT, and the file named on the command line of the
# next run opens from there with the same records. Run by another user than
# root, the test runs as that user alone.
#
# installed_program_test.sh BUILD_DIR DRIVER_PLUGIN
set -euo pipefail
build=$1
driver=$2

scratch=$(mktemp -d /tmp/zolt-installed-XXXXXX)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
stage=$scratch/stage
mkdir -p "$stage/plugins/generic"
DESTDIR=$stage cmake --install "$build" >/dev/null
cp "$driver" "$stage/plugins/generic/"
program_folder=$(dirname "$(find "$stage" -type f -name zolt -perm -u+x | head -n 1)")
chmod -R a+rX "$stage"
# As installed: a folder only root may write.
[ "$(id -u)" -eq 0 ] || chmod a-w "$program_folder"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect() {  # expect OUTPUT LINE
  grep -qxF -- "$2" <<<"$1" || fail "expected \"$2\" in:"$'\n'"$1"
}

# check USER: the program run by USER ("" the user running the test).
check() {
  local user=$1 as_user=() home runtime
  home=$scratch/home-${user:-self}
  runtime=$scratch/runtime-${user:-self}
  mkdir -p "$home" "$runtime"
  chmod 700 "$runtime"
  if [ "$user" = nobody ]; then
    chown nobody:nogroup "$home" "$runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi

  # run STEPS [ARGUMENTS...]: the installed program, worked by the driver.
  run() {
    local steps=$1
    shift
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C QT_QPA_PLATFORM=offscreen ZOLT_KEYBOARD=emulator \
      QT_PLUGIN_PATH="$stage/plugins" QT_QPA_GENERIC_PLUGINS="zoltdriver:$steps" \
      ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
      XDG_RUNTIME_DIR="$runtime" timeout 60 "$program_folder/zolt" "$@" 2>"$scratch/stderr" || {
      local rc=$?
      cat "$scratch/stderr" >&2
      fail "the program ended with $rc"
    }
  }

  local dat=$home/.local/share/zolt/DAT out
  # A layout other than the system's, so that the records opened again show
  # whether they came from the file.
  out=$(run "layout;save=NAME.DAT;report;exit")
  echo "$out"
  expect "$out" "dialog folder: $dat"
  expect "$out" "status: Save File OK"
  expect "$out" "layout: UK"
  [ -f "$dat/NAME.DAT" ] || fail "NAME.DAT is not in $dat"
  [ ! -e "$program_folder/DAT" ] || fail "a DAT folder was made beside the program"
  [ "$(stat -c %U "$dat/NAME.DAT")" = "${user:-$(id -un)}" ] || fail "the program did not run as ${user:-$(id -un)}"

  out=$(run "report;save=AGAIN.DAT;exit" NAME.DAT)
  echo "$out"
  expect "$out" "status: Open File OK"
  expect "$out" "layout: UK"
  grep -q "File not found" <<<"$out" && fail "the command-line file was not found"
  # Saved again, the records opened give the same file.
  cmp "$dat/NAME.DAT" "$dat/AGAIN.DAT" || fail "the file saved after opening NAME.DAT differs from it"
  ls -A "$program_folder" | grep -qvx zolt && fail "something was written beside the program: $(ls -A "$program_folder")"
  # Nothing but the two files in the DAT folder: no new file of a save left.
  [ "$(ls -A "$dat" | tr '\n' ' ')" = "AGAIN.DAT NAME.DAT " ] || fail "the DAT folder holds: $(ls -A "$dat")"
  return 0
}

if [ "$(id -u)" -eq 0 ]; then
  check root
  check nobody
else
  check ""
fi
echo "OK"
