#!/usr/bin/env bash
# The keyboard enhancement protocol, with a pseudo-terminal that has it: the
# program asks at start (after entering the full-screen mode), keeps a key
# typed before the answer, pushes the flag once answered, acts on Esc sent as
# ESC [ 27 u, ignores Alt+N sent in the protocol's form at the save question,
# takes Ctrl-Z sent as a key as the suspend key (the flag popped, and pushed
# again on the way back) and Ctrl-C sent as a key as the interrupt, popping
# the flag on the way out. A second run answers only the device attributes:
# no flag is pushed.
source "$(dirname "$0")/lib.sh" "$@"

make_squadron_dir
python3 - "$E2E_VORDALIN" "$E2E_DIR" <<'EOF' || fail "the program with the keyboard enhancement protocol"
import fcntl, os, pty, select, signal, struct, sys, termios, time

program, directory = sys.argv[1], sys.argv[2]
QUESTION, ATTRIBUTES_REQUEST = b"\x1b[?u", b"\x1b[c"
PUSH, POP = b"\x1b[>1u", b"\x1b[<u"
failures = 0

def check(what, condition):
    global failures
    if not condition:
        print("FAIL: " + what, file=sys.stderr)
        failures += 1

def start():
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(directory)
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                          VORDALIN_PRINTER=os.path.join(directory, "..", "printer.out"))
        os.execv(program, [program])
    return pid, master

class Terminal:
    def __init__(self):
        self.pid, self.master = start()
        self.seen = b""

    # Reads until `text` has come after byte `since`; the offset just past it.
    def wait_for(self, text, since=0, seconds=10):
        deadline = time.monotonic() + seconds
        while text not in self.seen[since:]:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise SystemExit("FAIL: never saw %r; the last bytes were %r" % (text, self.seen[-200:]))
            try:
                self.seen += os.read(self.master, 65536)
            except OSError:
                raise SystemExit("FAIL: the program ended before %r" % text)
        return self.seen.index(text, since) + len(text)

    # Reads what the program wrote before it ended.
    def drain(self):
        while select.select([self.master], [], [], 0.2)[0]:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.seen += data

    def send(self, data):
        os.write(self.master, data)

    def ended(self, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done == self.pid:
                self.drain()
                return status
            if select.select([self.master], [], [], 0.05)[0]:
                try:
                    self.seen += os.read(self.master, 65536)
                except OSError:
                    pass
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        return None

# The terminal that has the protocol.
t = Terminal()
asked = t.wait_for(ATTRIBUTES_REQUEST)
check("the question comes just before the device attributes request", t.seen[:asked].endswith(QUESTION + ATTRIBUTES_REQUEST))
check("the question comes after the full-screen mode", b"\x1b[?1049h" in t.seen[:asked])
# Enter typed before the answer, in a read of its own: the chooser takes it.
t.send(b"\r")
time.sleep(0.05)
t.send(b"\x1b[?0u\x1b[?62;22c")
pushed = t.wait_for(PUSH, asked)
t.wait_for(b"EDIT SQUADRON ROSTER", pushed)
check("the flag pushed once", t.seen.count(PUSH) == 1)

mark = len(t.seen)
t.send(b"\x1b[27u")                       # Esc: QUIT, then the save question
t.wait_for(b"Do you want to save your changes", mark)
mark = len(t.seen)
t.send(b"\x1b[110;3u\x1b[121;3u")         # Alt+N, Alt+Y: no answer
time.sleep(0.3)
check("Alt+N and Alt+Y answer nothing", os.waitpid(t.pid, os.WNOHANG)[0] == 0)
t.send(b"\x1b[122;5u")                    # Ctrl-Z as a key: suspended and back
popped = t.wait_for(POP, mark)
t.wait_for(PUSH, popped)
t.wait_for(b"Do you want to save your changes", popped)
check("still running after the suspend", os.waitpid(t.pid, os.WNOHANG)[0] == 0)
t.send(b"\x1b[99;5u")                     # Ctrl-C as a key
status = t.ended()
check("Ctrl-C as a key ends the program as the interrupt does",
      status is not None and os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT)
check("the flag popped last", t.seen.rfind(POP) > t.seen.rfind(PUSH))

# A terminal that answers only the device attributes.
t = Terminal()
asked = t.wait_for(ATTRIBUTES_REQUEST)
t.send(b"\x1b[?62;22c")
t.wait_for(b"CHOOSE A SQUADRON TO LOAD:", asked)
t.send(b"\x1b")
time.sleep(0.2)
t.send(b"\x1b")                           # the chooser's Esc, then the main menu's QUIT
t.wait_for(b"Do you want to save your changes", asked)
t.send(b"n")
status = t.ended()
check("the program without the protocol ends on N", status is not None and os.WIFEXITED(status))
check("no flag pushed or popped without the protocol", PUSH not in t.seen and POP not in t.seen)
sys.exit(1 if failures else 0)
EOF
expect_directory_unchanged
finish
