#!/usr/bin/env python3
"""Drives the headless client through the game's screens and keeps one PNG of each.

For every area (AREAS/<area>.txt, a headless client script) and each of two screens, a desktop one and a
phone one, it starts a fresh stand-in server and a fresh data folder, lets the area's optional hook
(AREAS/<area>.py, a function prepare(server)) seed what the screens need, then runs the client's script with
its shots folder at OUT_DIR/desktop/ or OUT_DIR/phone/. It prints one line per area and screen and exits 1
when any of them failed.
"""

import argparse
import concurrent.futures
import os
import runpy
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

SCREENS = {
    "desktop": ["--size", "1280x720", "--dpi", "96", "--os", "desktop"],
    "phone": ["--size", "2340x1080", "--dpi", "400", "--os", "android"],
}
PARALLEL = 4
SERVER_START_SECONDS = 60  # a fresh database seeds the whole world before the server listens
CLIENT_SECONDS = 600  # a script that never ends is a failure, not a hang of the whole run
LOG_TAIL_LINES = 12


# Every server and client under way, so an interrupted run takes them down with it instead of leaving them.
running = set()
running_lock = threading.Lock()
stopping = False


def started(process):
    with running_lock:
        running.add(process)
        if stopping:  # started by a job that was under way when the run was stopped
            process.kill()
    return process


def ended(process):
    with running_lock:
        running.discard(process)


def kill_running():
    global stopping
    with running_lock:
        stopping = True
        for process in running:
            process.kill()


class Failure(Exception):
    """An area that could not be shot, with what the player of the tool needs to see to mend it."""


class Server:
    """A stand-in server on a free loopback port, with its own database; what a hook gets to seed it."""

    def __init__(self, binary, folder, flags):
        self.binary = str(binary)
        self.db_path = str(folder / "server.db")
        self.outbox_dir = str(folder / "outbox")  # the server writes its mails beside its database
        self.log_path = folder / "server.log"
        self.site_url = ""
        self._flags = flags
        self._process = None

    def start(self):
        with open(self.log_path, "ab") as log:
            self._process = started(
                subprocess.Popen(
                    [self.binary, "--db", self.db_path, "--port", "0", *self._flags],
                    stdout=subprocess.PIPE,
                    stderr=log,
                    stdin=subprocess.DEVNULL,
                )
            )
        line = self._first_line()
        prefix = "listening on "
        port = line.rsplit(":", 1)[-1].strip() if line.startswith(prefix) else ""
        if not port.isdigit():
            self.stop()
            raise Failure("the server did not start (" + (line.strip() or "no output") + ")")
        self.site_url = "http://127.0.0.1:" + port + "/"

    def _first_line(self):
        out = self._process.stdout
        deadline = time.monotonic() + SERVER_START_SECONDS
        data = b""
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            ready, _, _ = select.select([out], [], [], left)
            if not ready:
                break
            chunk = os.read(out.fileno(), 256)
            if not chunk:
                break
            data += chunk
        return data.split(b"\n", 1)[0].decode("utf-8", "replace")

    def command(self, args, stdin=""):
        """Runs one of the server program's operator commands on this database; returns what it printed."""
        done = subprocess.run(
            [self.binary, "--db", self.db_path, *[str(a) for a in args]],
            input=stdin,
            capture_output=True,
            text=True,
            timeout=SERVER_START_SECONDS,
        )
        if done.returncode != 0:
            raise Failure("server command " + " ".join(map(str, args)) + " failed: " + done.stderr.strip())
        return done.stdout

    def stop(self):
        if self._process is None:
            return
        if self._process.poll() is None:
            self._process.send_signal(signal.SIGTERM)
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process.stdout.close()
        ended(self._process)
        self._process = None

    def log_tail(self):
        try:
            lines = self.log_path.read_text(errors="replace").splitlines()
        except OSError:
            return []
        return lines[-LOG_TAIL_LINES:]


def server_flags(script):
    """The flags on the script's first line when it reads '# server: FLAGS'."""
    with open(script, encoding="utf-8") as f:
        first = f.readline().strip()
    prefix = "# server:"
    return shlex.split(first[len(prefix):]) if first.startswith(prefix) else []


def load_hook(path, tag):
    if not path.exists():
        return None
    hook = runpy.run_path(str(path), run_name="screens_hook_" + tag)
    return hook.get("prepare")


def client_failure(code, out, err):
    """The client's own 'line N: ...' message, or the last of what it printed when it has none."""
    lines = (err + out).splitlines()
    for line in lines:
        if line.startswith("line "):
            return line
    tail = [line for line in lines if line.strip()][-LOG_TAIL_LINES:]
    return "the client exited with " + str(code) + (": " + " | ".join(tail) if tail else "")


def shoot(area, screen, args):
    """Shoots one area on one screen; returns None when it went through, else the lines saying why not."""
    script = args.areas / (area + ".txt")
    with tempfile.TemporaryDirectory(prefix="sendrix-shots-") as tmp:
        folder = Path(tmp)
        server = Server(args.build / "server" / "sendrix-server", folder, server_flags(script))
        try:
            server.start()
            prepare = load_hook(args.areas / (area + ".py"), area + "_" + screen)
            if prepare is not None:
                prepare(server)
            data = folder / "data"
            data.mkdir()
            shots = args.out / screen
            shots.mkdir(parents=True, exist_ok=True)
            command = [
                str(args.build / "src" / "sendrix"),
                "--headless",
                "--site", server.site_url,
                "--data-dir", str(data),
                "--shots", str(shots) + os.sep,
                "--script", str(script),
                *SCREENS[screen],
            ]
            client = started(
                subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                 text=True, errors="replace")
            )
            try:
                out, err = client.communicate(timeout=CLIENT_SECONDS)
            except subprocess.TimeoutExpired:
                client.kill()
                client.communicate()
                raise Failure("the client did not finish within " + str(CLIENT_SECONDS) + " s")
            finally:
                ended(client)
            if client.returncode != 0:
                raise Failure(client_failure(client.returncode, out, err))
            return None
        except Failure as e:
            return [str(e)] + ["  server: " + line for line in server.log_tail()]
        except Exception as e:  # a hook's own fault: say which, and go on with the other areas
            return [type(e).__name__ + ": " + str(e)] + ["  server: " + line for line in server.log_tail()]
        finally:
            server.stop()


def parse_args(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Writes a PNG of every screen of the game, desktop and phone.")
    parser.add_argument("--build", default="build", type=Path, help="the build folder (default: build)")
    parser.add_argument("--areas", default=here / "areas", type=Path, help="the folder of area scripts")
    parser.add_argument("--only", nargs="+", default=[], metavar="AREA", help="shoot only these areas")
    parser.add_argument("out", type=Path, metavar="OUT_DIR", nargs="?")
    args = parser.parse_args(argv)
    if args.out is None and args.only:  # "--only a b OUT" reads the folder as one more area: give it back
        args.out = Path(args.only.pop())
    if args.out is None or not args.only and "--only" in argv:
        parser.error("the output folder OUT_DIR and, after --only, at least one area are needed")
    args.build = args.build.resolve()
    args.areas = args.areas.resolve()
    args.out = args.out.resolve()
    return parser, args


def main(argv):
    parser, args = parse_args(argv)
    for program in (args.build / "server" / "sendrix-server", args.build / "src" / "sendrix"):
        if not os.access(program, os.X_OK):
            parser.error(str(program) + " is not built")
    areas = sorted(p.stem for p in args.areas.glob("*.txt"))
    unknown = [a for a in args.only if a not in areas]
    if unknown:
        parser.error("no such area in " + str(args.areas) + ": " + ", ".join(unknown))
    if args.only:
        areas = [a for a in areas if a in args.only]
    if not areas:
        parser.error("no areas (*.txt) in " + str(args.areas))

    sys.path.insert(0, str(args.areas))  # a hook may import a helper module kept beside it
    # A stop (Ctrl-C, a kill) ends the servers and clients under way too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    failed = 0
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=PARALLEL)
    try:
        jobs = {pool.submit(shoot, area, screen, args): (area, screen) for area in areas for screen in SCREENS}
        for job in concurrent.futures.as_completed(jobs):
            area, screen = jobs[job]
            lines = job.result()
            if lines is None:
                print("ok    " + area + " " + screen, flush=True)
            else:
                failed += 1
                print("FAIL  " + area + " " + screen + ": " + "\n".join(lines), flush=True)
    except (KeyboardInterrupt, SystemExit):
        pool.shutdown(wait=False, cancel_futures=True)
        kill_running()
        print("stopped", flush=True)
        return 1
    pool.shutdown()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
