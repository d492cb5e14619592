# Shared by the DOSBox test runners: sourced, not run.

# Sets $dosbox to the emulator ($DOSBOX, else dosbox on the PATH); without
# one the runner ends as skipped (CTest's code 77).
require_dosbox() {
  dosbox=${DOSBOX:-dosbox}
  if ! command -v "$dosbox" > /dev/null; then
    echo "$dosbox is not installed: skipped"
    exit 77
  fi
}

# The exit code can leave DOSBox only through a file. IF ERRORLEVEL n holds
# for codes n and above, and a redirection empties its file even when the
# IF fails, so each class of code gets its own branch.
exit_class() {  # code -> what a batch file can write for it
  if (( $1 >= 10 )); then echo "10+"; elif (( $1 == 9 )); then echo 9
  elif (( $1 >= 1 )); then echo "1-8"; else echo 0; fi
}

# The batch lines that write the class of the last program's exit code to
# file $1, with labels made unique by $2.
batch_exit_class() {
  echo "IF ERRORLEVEL 10 GOTO HIGH${2:-}"
  echo "IF ERRORLEVEL 9 GOTO NINE${2:-}"
  echo "IF ERRORLEVEL 1 GOTO LOW${2:-}"
  echo "ECHO 0>$1"
  echo "GOTO DONE${2:-}"
  echo ":HIGH${2:-}"
  echo "ECHO 10+>$1"
  echo "GOTO DONE${2:-}"
  echo ":NINE${2:-}"
  echo "ECHO 9>$1"
  echo "GOTO DONE${2:-}"
  echo ":LOW${2:-}"
  echo "ECHO 1-8>$1"
  echo ":DONE${2:-}"
}

# A DOSBox configuration for machine $1 that mounts folder $2 as C: and runs
# its RUN.BAT: fixed speed for repeatable timing, no sound, no devices that
# could wait on the host, no memory managers.
write_config() {  # machine, folder
  cat <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=$1
memsize=16
[render]
frameskip=0
[cpu]
core=normal
cputype=386
cycles=fixed 3000
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[dos]
xms=false
ems=false
umb=false
keyboardlayout=none
[autoexec]
mount c "$2"
c:
RUN.BAT
CONF
}

# Runs DOSBox headless on configuration $1, its output to $2, for at most
# $3 seconds, with no settings of the user's ($HOME is the run's folder).
run_dosbox() {
  HOME=$(dirname "$1") SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout --kill-after=5 "$3" "$dosbox" -conf "$1" > "$2" 2>&1
}

# Makes the folder $work/c, the C: drive of a run, empty, and $work a full path.
new_drive() {
  rm -rf "$work"
  mkdir -p "$work/c"
  work=$(cd "$work" && pwd)
}

# Runs $work/c/RUN.BAT on a VGA machine for at most $1 seconds, DOSBox's
# output in $work/dosbox.log; says how DOSBox ended when it failed, and
# leaves the verdict to what the batch file wrote.
run_batch() {
  write_config svga_s3 "$work/c" > "$work/dosbox.conf"
  local status=0
  run_dosbox "$work/dosbox.conf" "$work/dosbox.log" "$1" || status=$?
  if [ $status -ne 0 ]; then echo "DOSBox ended with status $status (124: timed out)"; fi
  return 0
}
