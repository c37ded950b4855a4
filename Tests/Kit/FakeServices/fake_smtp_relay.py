#!/usr/bin/env python3
"""A fake SMTP relay on 127.0.0.1 that requires STARTTLS and AUTH and records
every mail it accepts.

It offers STARTTLS (unless --no-starttls) and, only after TLS is up,
AUTH PLAIN and LOGIN; MAIL and RCPT are refused until a client has signed in
with --user and --password. It prints one JSON line on standard output when
it is ready: {"port": P, "control_port": C}.

Control interface (plain HTTP on 127.0.0.1:C, JSON):
  GET    /mails      the accepted mails: mail_from, rcpt_to, auth_user, tls,
                     data_base64 (the message as sent, dot-stuffing undone)
  GET    /sessions   per connection: tls, and the commands received (the
                     arguments of AUTH and of the AUTH exchange left out)
  DELETE /mails      forget mails and sessions
  PUT    /account    {"user": ..., "password": ...}
"""

import argparse
import base64
import os
import socketserver
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_common  # noqa: E402


class RelayState:
    def __init__(self, user, password):
        self.lock = threading.Lock()
        self.user = user
        self.password = password
        self.mails = []
        self.sessions = []


class SmtpSession(socketserver.StreamRequestHandler):
    timeout = 30

    def setup(self):
        super().setup()
        self.tls = False
        self.auth_user = None
        self.envelope_from = None
        self.recipients = []
        self.record = {"tls": False, "commands": []}
        with self.server.state.lock:
            self.server.state.sessions.append(self.record)

    def reply(self, line):
        self.wfile.write((line + "\r\n").encode())
        self.wfile.flush()

    def read_line(self):
        line = self.rfile.readline(65536)
        if not line:
            raise ConnectionError("client went away")
        return line.rstrip(b"\r\n").decode(errors="replace")

    def note(self, command):
        with self.server.state.lock:
            self.record["commands"].append(command)

    def handle(self):
        self.reply("220 127.0.0.1 fake relay ready")
        try:
            while True:
                line = self.read_line()
                verb, _, argument = line.partition(" ")
                verb = verb.upper()
                self.note(verb if verb == "AUTH" else line)
                if not self.command(verb, argument):
                    return
        except (ConnectionError, OSError):
            return

    def command(self, verb, argument):
        if verb in ("EHLO", "HELO"):
            features = ["127.0.0.1"]
            if not self.tls and self.server.offer_starttls:
                features.append("STARTTLS")
            if self.tls:
                features.append("AUTH PLAIN LOGIN")
            features.append("8BITMIME")
            for i, feature in enumerate(features):
                self.reply("250%s%s" % (" " if i == len(features) - 1 else "-", feature))
        elif verb == "STARTTLS":
            if self.tls or not self.server.offer_starttls:
                self.reply("502 5.5.1 STARTTLS not available")
            else:
                self.reply("220 2.0.0 Ready to start TLS")
                self.start_tls()
        elif verb == "AUTH":
            self.authenticate(argument)
        elif verb == "MAIL":
            if self.auth_user is None:
                self.reply("530 5.7.0 Authentication required")
            else:
                self.envelope_from = argument.partition(":")[2].strip().strip("<>").split(" ")[0]
                self.recipients = []
                self.reply("250 2.1.0 Ok")
        elif verb == "RCPT":
            if self.auth_user is None or self.envelope_from is None:
                self.reply("503 5.5.1 Bad sequence of commands")
            else:
                self.recipients.append(argument.partition(":")[2].strip().strip("<>"))
                self.reply("250 2.1.5 Ok")
        elif verb == "DATA":
            if not self.recipients:
                self.reply("503 5.5.1 No recipients")
            else:
                self.reply("354 End data with <CR><LF>.<CR><LF>")
                self.receive_message()
        elif verb == "RSET":
            self.envelope_from, self.recipients = None, []
            self.reply("250 2.0.0 Ok")
        elif verb == "NOOP":
            self.reply("250 2.0.0 Ok")
        elif verb == "QUIT":
            self.reply("221 2.0.0 Bye")
            return False
        else:
            self.reply("502 5.5.2 Command not recognised")
        return True

    def start_tls(self):
        self.wfile.flush()
        self.request = self.server.tls_context.wrap_socket(self.request, server_side=True)
        self.connection = self.request
        self.rfile = self.request.makefile("rb")
        self.wfile = self.request.makefile("wb")
        self.tls = True
        self.auth_user = None
        self.record["tls"] = True

    def authenticate(self, argument):
        if not self.tls:
            self.reply("538 5.7.11 Encryption required for requested authentication mechanism")
            return
        mechanism, _, initial = argument.partition(" ")
        mechanism = mechanism.upper()
        try:
            if mechanism == "PLAIN":
                if not initial:
                    self.reply("334 ")
                    initial = self.read_line()
                _, user, password = base64.b64decode(initial).decode().split("\0")
            elif mechanism == "LOGIN":
                if initial:
                    user = base64.b64decode(initial).decode()
                else:
                    self.reply("334 VXNlcm5hbWU6")
                    user = base64.b64decode(self.read_line()).decode()
                self.reply("334 UGFzc3dvcmQ6")
                password = base64.b64decode(self.read_line()).decode()
            else:
                self.reply("504 5.5.4 Unrecognised authentication type")
                return
        except (ValueError, UnicodeDecodeError):
            self.reply("501 5.5.2 Cannot decode the response")
            return
        state = self.server.state
        if user == state.user and password == state.password:
            self.auth_user = user
            self.reply("235 2.7.0 Authentication successful")
        else:
            self.reply("535 5.7.8 Authentication credentials invalid")

    def receive_message(self):
        lines = []
        while True:
            line = self.rfile.readline(1 << 20)
            if not line:
                raise ConnectionError("client went away during DATA")
            if line in (b".\r\n", b".\n"):
                break
            lines.append(line[1:] if line.startswith(b".") else line)
        mail = {"mail_from": self.envelope_from, "rcpt_to": list(self.recipients), "auth_user": self.auth_user,
                "tls": self.tls, "data_base64": base64.b64encode(b"".join(lines)).decode()}
        with self.server.state.lock:
            self.server.state.mails.append(mail)
        self.envelope_from, self.recipients = None, []
        self.reply("250 2.0.0 Ok: queued")


class RelayServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass


def control_routes(state):
    def mails(arg, body):
        with state.lock:
            return 200, {"mails": list(state.mails)}

    def sessions(arg, body):
        with state.lock:
            return 200, {"sessions": list(state.sessions)}

    def clear(arg, body):
        with state.lock:
            state.mails.clear()
            state.sessions.clear()
        return 200, {}

    def account(arg, body):
        with state.lock:
            state.user, state.password = body["user"], body["password"]
        return 200, {}

    return {("GET", "mails"): mails, ("GET", "sessions"): sessions, ("DELETE", "mails"): clear,
            ("PUT", "account"): account, ("GET", "health"): lambda a, b: (200, {})}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: any free)")
    parser.add_argument("--control-port", type=int, default=0, help="port of the control interface")
    parser.add_argument("--cert", required=True, help="server certificate (PEM) for STARTTLS")
    parser.add_argument("--key", required=True, help="server private key (PEM)")
    parser.add_argument("--user", default="relay-user", help="the user name AUTH accepts")
    parser.add_argument("--password", default="relay-password", help="the password AUTH accepts")
    parser.add_argument("--no-starttls", action="store_true", help="offer no STARTTLS (so no AUTH either)")
    args = parser.parse_args()

    state = RelayState(args.user, args.password)
    server = RelayServer((fake_common.LOOPBACK, args.port), SmtpSession)
    server.state = state
    server.offer_starttls = not args.no_starttls
    server.tls_context = fake_common.server_tls_context(args.cert, args.key)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    control = fake_common.start_control_server(control_routes(state), args.control_port)
    fake_common.report_ready({"port": server.server_address[1], "control_port": control.server_address[1]})
    fake_common.wait_forever()


if __name__ == "__main__":
    main()
