"""What the fake services share: the loopback control interface, TLS set-up
and the report of the ports on standard output."""

import json
import socket
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOOPBACK = "127.0.0.1"


def server_tls_context(cert_file, key_file):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert_file, key_file)
    return context


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # Clients that drop a connection or refuse the certificate are part of the tests.
        error = sys.exc_info()[1]
        if isinstance(error, (ssl.SSLError, ConnectionError, socket.timeout, OSError)):
            return
        super().handle_error(request, client_address)


class ControlHandler(BaseHTTPRequestHandler):
    """JSON in, JSON out. The server's `routes` maps (method, first path
    segment) to a function(argument_path, body) returning (status, object)."""

    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _serve(self):
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length else b""
        try:
            body = json.loads(raw) if raw else {}
        except ValueError:
            self._reply(400, {"error": "the body is not JSON"})
            return
        parts = self.path.strip("/").split("/", 1)
        route = self.server.routes.get((self.command, parts[0]))
        if route is None:
            self._reply(404, {"error": "no such control path: %s %s" % (self.command, self.path)})
            return
        try:
            status, answer = route(parts[1] if len(parts) > 1 else "", body)
        except (KeyError, ValueError, TypeError) as error:
            status, answer = 400, {"error": "bad control request: %r" % (error,)}
        self._reply(status, answer)

    def _reply(self, status, answer):
        data = json.dumps(answer).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = do_PUT = do_DELETE = _serve


def start_control_server(routes, port=0):
    server = QuietServer((LOOPBACK, port), ControlHandler)
    server.routes = routes
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def report_ready(info):
    """The first line on standard output tells the starter where to connect."""
    sys.stdout.write(json.dumps(info) + "\n")
    sys.stdout.flush()


def wait_forever():
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
