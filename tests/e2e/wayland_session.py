"""A Wayland desktop with no screen and no input devices: weston's headless backend on a socket
in a runtime folder of its own, and the clients run against it."""

import os
import shutil
import subprocess
import tempfile

from x_session import session_environment, start_client, stop, wait_for


def headless_backend():
    """Weston's name for its headless backend: a module file up to weston 10 (Debian 12), a
    short name from weston 12 on (Debian 13)."""
    usage = subprocess.run(["weston", "--help"], capture_output=True, timeout=10)
    return ("headless-backend.so" if b"headless-backend.so" in usage.stdout + usage.stderr
            else "headless")


class WaylandSession:
    def __init__(self, log_path):
        self._log = open(log_path, "wb")
        # The socket's path must stay short (a Unix socket's limit is 108 bytes): a folder in
        # /tmp rather than the build tree.
        self._runtime = tempfile.mkdtemp(prefix="samplestat-wayland-")
        self.display = None  # no X display
        self.socket = "wayland-e2e"
        # No DISPLAY: no X server to fall back on.
        self.env = session_environment(XDG_RUNTIME_DIR=self._runtime, WAYLAND_DISPLAY=self.socket,
                                       QT_QPA_PLATFORM="wayland")
        self._clients = []
        # No idle timeout: a blank, locked screen would take the window out of view.
        self._server = subprocess.Popen(
            ["weston", f"--backend={headless_backend()}", "--idle-time=0",
             f"--socket={self.socket}"],
            env=self.env, stdout=self._log, stderr=self._log, stdin=subprocess.DEVNULL)
        try:
            wait_for("weston's socket", self._listening, timeout=20)
        except AssertionError:
            self.close()
            raise

    def _listening(self):
        if self._server.poll() is not None:
            raise AssertionError(f"weston ended with {self._server.returncode}")
        return os.path.exists(os.path.join(self._runtime, self.socket))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for client in self._clients + [self._server]:
            stop(client)
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)

    def start(self, argv, env_changes, log_path, cwd):
        """Starts a program on the desktop, as the desktop's launcher starts it."""
        client = start_client(self.env, argv, env_changes, log_path, cwd)
        self._clients.append(client)
        return client
