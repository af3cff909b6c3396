"""Running programs whose windows go to the web page, and looking at what they do:
the link they print, the back end they start, the sockets it listens on, the
pictures it leaves. Every wait has a generous bound and fails with what it
waited for."""

import os
import pty
import re
import select
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.parse
import zlib

BUILD = os.environ.get("QOB_BUILD", "")
PROGRAMS = os.environ.get("QOB_WEB_PROGRAMS", "")
TIME_LIMIT = 30
LINK = re.compile(r"Windows of (\S+): (http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]+))")

# Settings of the person running the tests that would change what a run does.
CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "BROWSER", "QOBDISPLAY", "QOBEVENTS", "QOBCONSOLE", "QOBPORT",
           "QOBSNAPSHOTS", "QOBPAGEWAIT", "QOBINTERACTIVE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION")


def wait_for(condition, what, limit=TIME_LIMIT):
    end = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %d s for %s" % (limit, what))
        time.sleep(0.02)


def program(name):
    """A test program, or an example of the build root."""
    path = os.path.join(PROGRAMS, name)
    return path if os.path.exists(path) else os.path.join(BUILD, name)


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class Run:
    """A program in a session of its own, so that it and its back end go together at the end.
    With terminal=True its standard input and output are a terminal; otherwise they are
    /dev/null and a pipe."""

    def __init__(self, name, env=None, terminal=False, args=()):
        environment = {k: v for k, v in os.environ.items() if k not in CLEARED}
        environment["QOBJAR"] = os.path.join(BUILD, "qob.jar")
        environment.update(env or {})
        self.err = ""
        self.out = ""
        self.terminal = None
        if terminal:
            self.terminal, side = pty.openpty()
            stdin = stdout = side
        else:
            stdin, stdout = subprocess.DEVNULL, subprocess.PIPE
        self.process = subprocess.Popen([program(name), *args], env=environment, stdin=stdin, stdout=stdout,
                                        stderr=subprocess.PIPE, start_new_session=True, cwd=BUILD)
        if terminal:
            os.close(side)
        self._lock = threading.Lock()
        threading.Thread(target=self._read_errors, daemon=True).start()
        threading.Thread(target=self._read_output, daemon=True).start()
        self._backend = None

    def _read_errors(self):
        for line in iter(self.process.stderr.readline, b""):
            with self._lock:
                self.err += line.decode(errors="replace")

    def _read_output(self):
        if self.terminal is None:
            for line in iter(self.process.stdout.readline, b""):
                with self._lock:
                    self.out += line.decode(errors="replace")
            return
        while True:
            try:
                ready, _, _ = select.select([self.terminal], [], [], 0.2)
                if ready:
                    chunk = os.read(self.terminal, 4096)
                    if not chunk:
                        return
                    with self._lock:
                        self.out += chunk.decode(errors="replace").replace("\r\n", "\n")
            except OSError:
                return

    def errors(self):
        with self._lock:
            return self.err

    def output(self):
        with self._lock:
            return self.out

    def ready(self):
        wait_for(lambda: "ready" in self.output() or self.process.poll() is not None, "the program's \"ready\"")
        assert "ready" in self.output(), "the program ended early: " + self.errors()
        self.backend()

    def link(self):
        """(url, port, token) of the line on standard error."""
        found = wait_for(lambda: LINK.search(self.errors()), "the page's link on standard error")
        self.backend()
        return found.group(2), int(found.group(3)), found.group(4)

    def backend(self):
        """The back end's process id, found while the program is its parent."""
        if self._backend is None:
            def child():
                for entry in os.listdir("/proc"):
                    if not entry.isdigit():
                        continue
                    try:
                        with open("/proc/%s/stat" % entry) as f:
                            fields = f.read().rsplit(")", 1)[1].split()
                    except OSError:
                        continue
                    if int(fields[1]) == self.process.pid:
                        return int(entry)
                return None
            self._backend = wait_for(child, "the back end to start")
        return self._backend

    def exit_status(self, limit=TIME_LIMIT):
        wait_for(lambda: self.process.poll() is not None, "the program to end", limit)
        return self.process.returncode

    def stop(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if self._backend and alive(self._backend):
            os.kill(self._backend, signal.SIGKILL)
        self.process.wait()
        for stream in (self.process.stdout, self.process.stderr):
            if stream:
                stream.close()
        if self.terminal is not None:
            os.close(self.terminal)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.stop()


def listening(pid):
    """The (address, port) pairs on which the process listens for TCP, from the socket table."""
    inodes = set()
    try:
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
            except OSError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
    except OSError:
        return []
    found = []
    for table, size in (("tcp", 4), ("tcp6", 16)):
        with open("/proc/net/" + table) as f:
            next(f)
            for line in f:
                fields = line.split()
                local, state, inode = fields[1], fields[3], fields[9]
                if state != "0A" or inode not in inodes:
                    continue
                address, port = local.split(":")
                raw = bytes.fromhex(address)
                # The kernel writes each 32-bit word in the machine's order.
                words = [raw[i:i + 4][::-1] for i in range(0, size, 4)]
                ip = b"".join(words)
                # An IPv4 address as an IPv6 socket takes it: ::ffff:a.b.c.d.
                if size == 16 and ip[:12] == bytes(10) + b"\xff\xff":
                    ip = ip[12:]
                text = ".".join(str(b) for b in ip) if len(ip) == 4 else ip.hex()
                found.append((text, int(port, 16)))
    return found


def png_pixels(data):
    """(width, height, rows of bytes r, g, b per pixel) of an 8-bit RGB or RGBA PNG file."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    at, idat, header = 8, b"", None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    assert depth == 8 and colour in (2, 6) and interlace == 0, "PNG of a kind this reader does not read"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if kind else 0):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = bytes(row)
        if channels == 4:
            del row[3::4]
        rows.append(bytes(row))
    return width, height, rows


def display_in_use(number):
    """Whether a live server holds display :number. A server killed outright leaves its
    lock file and socket behind; the next Xvfb on that number clears them itself."""
    try:
        with open("/tmp/.X%d-lock" % number) as lock:
            pid = int(lock.read().strip())
    except (OSError, ValueError):
        return False
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def start_xvfb(first=150, last=199):
    """(process, ":N") of an Xvfb of our own on the first free display number from first
    on, clear of the low numbers people's own servers take; (None, None) without Xvfb."""
    if not shutil.which("Xvfb"):
        return None, None
    for number in range(first, last + 1):
        if display_in_use(number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def accepts():
            if server.poll() is not None:
                return "gone"
            with socket.socket(socket.AF_UNIX) as connection:
                try:
                    connection.connect("/tmp/.X11-unix/X%d" % number)
                    return "up"
                except OSError:
                    return None
        if wait_for(accepts, "Xvfb on :%d to take connections" % number) == "up":
            return server, ":%d" % number
        # Another took the number meanwhile.
    raise AssertionError("no free display number from %d to %d" % (first, last))


class Folder:
    """A temporary folder of the test's own, removed with everything in it."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="qob-web-")
        return self.path

    def __exit__(self, *failure):
        shutil.rmtree(self.path, ignore_errors=True)


def query(url, **parameters):
    parts = urllib.parse.urlsplit(url)
    return urllib.parse.urlunsplit(parts._replace(query=urllib.parse.urlencode(parameters)))
