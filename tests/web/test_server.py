"""The page's server as a client other than the page sees it: who is refused, where
it listens, when a run opens it at all, and how long its back end lives."""

import http.client
import json
import os
import signal
import socket
import time
import unittest

from webrun import Folder, Run, alive, listening, start_xvfb, wait_for


def request(port, path, method="GET", host=None, origin=None, body=None):
    """(status, body) of one request, with the Host and Origin headers given."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.putrequest(method, path, skip_host=True)
        connection.putheader("Host", host or "127.0.0.1:%d" % port)
        if origin:
            connection.putheader("Origin", origin)
        data = body.encode() if body is not None else None
        if data is not None:
            connection.putheader("Content-Length", str(len(data)))
        connection.endheaders(data)
        answer = connection.getresponse()
        return answer.status, answer.read()
    finally:
        connection.close()


def windows(port, token):
    """What the page is told first: the windows, as JSON."""
    status, body = request(port, "/updates?token=%s&since=0" % token)
    assert status == 200, status
    return json.loads(body[:body.index(b"\n")])


def web_run(**env):
    return Run("click-to-end", env={"QOBDISPLAY": "web", **env})


class Security(unittest.TestCase):
    def test_requests_without_the_right_token_host_or_origin_learn_nothing_and_change_nothing(self):
        with web_run() as run:
            run.ready()
            url, port, token = run.link()
            self.assertGreaterEqual(len(token) * 4, 128)
            good = "127.0.0.1:%d" % port
            refused = [
                ("no token", "", good, None),
                ("a wrong token", "token=" + "0" * len(token), good, None),
                ("a token one character short", "token=" + token[:-1], good, None),
                ("a foreign Host", "token=" + token, "attacker.example:%d" % port, None),
                ("a name that only ends like loopback", "token=" + token, "evil127.0.0.1:%d" % port, None),
                ("a foreign Origin", "token=" + token, good, "http://attacker.example"),
                ("an Origin on another port", "token=" + token, good, "http://127.0.0.1:1"),
                ("the Origin of a file", "token=" + token, good, "null"),
            ]
            for what, credentials, host, origin in refused:
                for method, path, body in (("GET", "/", None), ("GET", "/updates", None), ("GET", "/files", None),
                                           ("POST", "/input", "press\tw\t30\t30\nrelease\tw\t30\t30")):
                    with self.subTest(what, method=method, path=path):
                        status, answer = request(port, path + "?" + credentials, method, host, origin, body)
                        self.assertEqual((status, answer), (403, b""))
            # A click from a refused request would have ended it.
            self.assertIsNone(run.process.poll())
            self.assertNotIn("clicked", run.output())
            # The page's own requests are served, by any loopback name and forwarded port.
            for host in (good, "localhost:8080", "[::1]:8080"):
                with self.subTest("allowed", host=host):
                    status, page = request(port, "/?token=" + token, host=host, origin="http://" + host)
                    self.assertEqual(status, 200)
                    self.assertIn(b"<canvas", page.replace(b'createElement("canvas")', b"<canvas"))

    def test_listens_on_loopback_only_and_two_programs_get_their_own_port_and_token(self):
        with web_run() as first, web_run() as second:
            first.ready()
            second.ready()
            links = [first.link(), second.link()]
            for run, (_, port, _) in zip((first, second), links):
                sockets = wait_for(lambda: listening(run.backend()), "the back end to listen")
                self.assertEqual(sockets, [("127.0.0.1", port)])
            self.assertNotEqual(links[0][1], links[1][1])
            self.assertNotEqual(links[0][2], links[1][2])
            # Each answers to its own token only.
            self.assertEqual(request(links[0][1], "/?token=" + links[1][2])[0], 403)


class Pages(unittest.TestCase):
    def test_waits_left_by_many_reloads_do_not_shut_out_the_next_page(self):
        with web_run() as run:
            run.ready()
            _, port, token = run.link()
            seq = windows(port, token)["seq"]
            # Each reloaded page leaves a wait behind that the server still holds.
            left = []
            try:
                for _ in range(24):
                    s = socket.create_connection(("127.0.0.1", port), timeout=30)
                    s.sendall(("GET /updates?token=%s&since=%d HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n"
                               % (token, seq, port)).encode())
                    left.append(s)
                # The newest page is answered, as every other one asks in turn.
                for _ in range(8):
                    self.assertEqual(request(port, "/updates?token=%s&since=0" % token)[0], 200)
            finally:
                for s in left:
                    s.close()


def backend_environment(run):
    with open("/proc/%d/environ" % run.backend(), "rb") as f:
        return {entry.split(b"=", 1)[0].decode() for entry in f.read().split(b"\0") if b"=" in entry}


def screen_run(env, terminal):
    """A ready run. Where a display is given, one whose back end was handed it: start-up
    withholds a display that does not answer its probe in time, as a loaded machine's may not."""
    for _ in range(3):
        run = Run("click-to-end", env=env, terminal=terminal)
        try:
            run.ready()
            if "DISPLAY" not in env or "DISPLAY" in backend_environment(run):
                return run
        except BaseException:
            run.stop()
            raise
        run.stop()
    raise AssertionError("start-up found the display %s unusable three times" % env["DISPLAY"])


class Modes(unittest.TestCase):
    def test_each_setting_and_kind_of_run_chooses_its_display(self):
        server, display = start_xvfb()
        try:
            with Folder() as folder:
                script = os.path.join(folder, "click.events")
                with open(script, "w") as f:
                    f.write("wait 60000\n")
                # (what, settings, on a terminal, shown in the page, warning)
                table = [
                    ("no screen, on a terminal", {}, True, True, None),
                    ("no screen, redirected", {}, False, False, None),
                    ("no screen, on a terminal, scripted", {"QOBEVENTS": script}, True, False, None),
                    ("web, redirected", {"QOBDISPLAY": "web"}, False, True, None),
                    ("web, scripted", {"QOBDISPLAY": "web", "QOBEVENTS": script}, False, True, None),
                    ("none, on a terminal", {"QOBDISPLAY": "NONE"}, True, False, None),
                    ("screen without one", {"QOBDISPLAY": "screen"}, True, False, "QOBDISPLAY is \"screen\""),
                    ("a value of no meaning", {"QOBDISPLAY": "tv"}, False, False, "QOBDISPLAY is \"tv\""),
                ]
                if display:
                    # The console stays on the terminal, where the test reads it.
                    display = {"DISPLAY": display, "QOBCONSOLE": "terminal"}
                    table += [
                        ("a screen, on a terminal", display, True, False, None),
                        ("a screen, web", {**display, "QOBDISPLAY": "web"}, False, True, None),
                        ("a screen, none", {**display, "QOBDISPLAY": "none"}, True, False, None),
                    ]
                for what, env, terminal, web, warning in table:
                    with self.subTest(what), screen_run(env, terminal) as run:
                        if web:
                            _, port, _ = run.link()
                            self.assertEqual(listening(run.backend()), [("127.0.0.1", port)], run.errors())
                        else:
                            self.assertEqual(listening(run.backend()), [], run.errors())
                            self.assertNotIn("Windows of", run.errors())
                        if warning:
                            self.assertIn(warning, run.errors())
        finally:
            if server:
                # Ended outright, a server would leave its display number locked.
                server.terminate()
                server.wait()
            if not display:
                print("Xvfb not found: the rows with a screen were left out")


def click(port, token, window):
    for kind in ("press", "release"):
        status, _ = request(port, "/input?token=" + token, "POST",
                            body="%s\t%s\t30\t40" % (kind, window))
        assert status == 204, status


def ended_with_window_open(**env):
    """A run whose program has ended on a click given as the page gives it, its window still open."""
    run = web_run(**env)
    try:
        run.ready()
        _, port, token = run.link()
        window = wait_for(lambda: windows(port, token)["windows"], "the window in the page")[0]["id"]
        click(port, token, window)
        if run.exit_status() != 0:
            raise AssertionError("the program failed: " + run.errors())
    except BaseException:
        run.stop()
        raise
    return run, port, token, window


class Lifetime(unittest.TestCase):
    def test_the_click_reaches_the_program_and_the_back_end_stays_for_the_page(self):
        run, port, token, window = ended_with_window_open()
        with run:
            self.assertIn("clicked 30 40", run.output())
            self.assertTrue(windows(port, token)["finished"])
            self.assertTrue(alive(run.backend()))
            # Closed in the page, the last window takes the back end with it.
            status, _ = request(port, "/input?token=" + token, "POST", body="close\t" + window)
            self.assertEqual(status, 204)
            wait_for(lambda: not alive(run.backend()), "the back end to end")

    def test_with_no_page_for_the_page_wait_the_back_end_ends(self):
        run, port, token, _ = ended_with_window_open(QOBPAGEWAIT="2")
        with run:
            # A page that keeps asking keeps it.
            end = time.monotonic() + 4
            while time.monotonic() < end:
                windows(port, token)
                time.sleep(0.2)
            self.assertTrue(alive(run.backend()))
            wait_for(lambda: not alive(run.backend()), "the back end to end with no page")

    def test_a_page_closed_while_its_wait_is_held_counts_from_its_last_request(self):
        run, port, token, _ = ended_with_window_open(QOBPAGEWAIT="2")
        with run:
            seq = windows(port, token)["seq"]
            with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
                s.sendall(("GET /updates?token=%s&since=%d HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n"
                           % (token, seq, port)).encode())
            # A closed page's wait would otherwise keep the back end for its full 20 s.
            wait_for(lambda: not alive(run.backend()), "the back end to end with the page closed", limit=12)

    def test_a_hang_up_ends_the_back_end(self):
        run, _, _, _ = ended_with_window_open()
        with run:
            os.kill(run.backend(), signal.SIGHUP)
            wait_for(lambda: not alive(run.backend()), "the back end to end on SIGHUP")


if __name__ == "__main__":
    unittest.main(verbosity=2)
