#!/usr/bin/env python3
"""A fake of the Quorvel cloud service's REST interface, on 127.0.0.1 only.

It plays every operation of the cloud client (tasks, results, run log,
accounts, delegates, experiments, mail templates) and the relay-credentials
address, keeps a log of the requests it received and can be told to misbehave
per endpoint. It prints one JSON line on standard output when it is ready:
  {"port": P, "control_port": C, "scheme": "http", "base_url": ".../api/",
   "credentials_url": "..."}

Control interface (plain HTTP on 127.0.0.1:C, JSON bodies):
  POST   /experiments          add or replace an experiment (see --seed)
  GET    /experiments/<code>   its state: rt_info, exp_info, uploaded results
  POST   /users                add a user {"email","password","name","role",
                               "parent"}; role: subscriber, delegate or admin
  POST   /faults               {"endpoint": "user/v1/download-experiment",
                               "mode": ..., "times": N}; modes:
                                 refuse   200 {"success": false, "message"}
                                 reply    {"status", "body", "content_type"}
                                 drop     close the connection, no reply
                                 stall    {"after_bytes", "seconds"}: send the
                                          head and a few bytes, then nothing
                                 drip     {"chunk", "delay"}: the reply in
                                          pieces with a pause between them
                                 redirect {"status", "location", "with_reply"}:
                                          with_reply sends the endpoint's
                                          own reply as the body
                               "endpoint" is matched as a prefix of the path
                               after /api/; "credentials" is the credentials
                               address. "times" (default: always) counts
                               the requests the fault applies to.
  DELETE /faults               clear all faults
  GET    /requests             the log: method, path, headers (wire order),
                               body_base64, json, parts (multipart)
  DELETE /requests             clear the log
  DELETE /state                forget experiments, users, faults and the log
  PUT    /mail-credentials     {"text": "..."} the credentials reply

Seed file (--seed, also the body of POST /experiments for one experiment):
  {"experiments": [{"code": 42, "name": "Demo", "expiry_date": "2099-12-31",
     "is_terminated": 0, "exp_info": "qv_ver=6.5.1\\n..." or
     {"r_email": "...", "max_prtcpnt": 0, "prompt_info": 1, ...},
     "rt_info": "", "package_file": "demo.zip" or "package_base64": "..."}],
   "users": [...], "mail_credentials": "..."}
"""

import argparse
import base64
import datetime
import json
import os
import secrets
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_common  # noqa: E402

DEFAULT_CREDENTIALS_PATH = "/quorvel/update/vqmzrkelbtosa"
EXP_INFO_KEYS = ("r_email", "max_prtcpnt", "prompt_info", "run_once", "no_delete", "save_desktop")

# Operations that need a signed-in user, and those only an administrator may call.
SIGNED_IN = ("user/v1/profile", "user/v1/update-profile", "user/v1/change-password", "user/v1/renew",
             "user/v1/buy-delegates", "user/v1/add-delegate", "user/v1/delete-delegate",
             "user/v1/delegate-to-subscriber", "user/v1/get-delegates", "user/v1/get-all-experiments",
             "user/v1/upload-experiment", "user/v1/replace-info-file", "user/v1/delete-experiment",
             "user/v1/extend-experiment-expiry-date", "user/v1/download-result", "admin/v1/")


def render_exp_info(value):
    if isinstance(value, str):
        return value.encode()
    lines = ["qv_ver=6.5.1"]
    for key in EXP_INFO_KEYS:
        if key in value:
            lines.append("%s=%s" % (key, value[key]))
    return ("\n".join(lines) + "\n").encode()


def today_plus(days):
    return (datetime.date.today() + datetime.timedelta(days=days)).isoformat()


class CloudState:
    def __init__(self, credentials_text):
        self.lock = threading.Lock()
        self.experiments = {}
        self.users = {}
        self.tokens = {}
        self.faults = []
        self.requests = []
        self.credentials_text = credentials_text
        self.next_code = 1000
        self.email_types = {"welcome": {"subject": "Welcome", "content": ""},
                            "reset-password": {"subject": "Reset your password", "content": ""}}

    # -- data model ------------------------------------------------------
    def add_experiment(self, spec, base_folder="."):
        code = int(spec["code"])
        package = b""
        if "package_file" in spec:
            with open(os.path.join(base_folder, spec["package_file"]), "rb") as f:
                package = f.read()
        elif "package_base64" in spec:
            package = base64.b64decode(spec["package_base64"])
        self.experiments[code] = {
            "code": code,
            "name": spec.get("name", "Task %d" % code),
            "expiry_date": spec.get("expiry_date", today_plus(365)),
            "is_terminated": spec.get("is_terminated", 0),
            "exp_info": render_exp_info(spec.get("exp_info", {})),
            "rt_info": spec.get("rt_info", "").encode(),
            "package": package,
            "owner": spec.get("owner", ""),
            "results": [],
        }
        self.next_code = max(self.next_code, code + 1)

    def add_user(self, spec):
        email = spec["email"]
        self.users[email] = {
            "name": spec.get("name", email.split("@")[0]),
            "email": email,
            "password": spec.get("password", ""),
            "role": spec.get("role", "subscriber"),
            "parent": spec.get("parent", ""),
            "set_password": 1,
            "expiry_date": spec.get("expiry_date", today_plus(365)),
            "number_of_delegates": int(spec.get("number_of_delegates", 0)),
            "limit_package": spec.get("limit_package", 1.5e9),
            "reset_token": "",
        }

    def experiment_view(self, code):
        e = self.experiments[code]
        return {"code": code, "name": e["name"], "expiry_date": e["expiry_date"],
                "is_terminated": e["is_terminated"],
                "exp_info": e["exp_info"].decode(errors="replace"),
                "rt_info": e["rt_info"].decode(errors="replace"),
                "results": [{"experiment_code": r["experiment_code"], "filename": r["filename"],
                             "data_base64": base64.b64encode(r["data"]).decode()} for r in e["results"]]}

    def take_fault(self, endpoint_path):
        with self.lock:
            for fault in self.faults:
                if endpoint_path.startswith(fault["endpoint"]) and fault.get("times", -1) != 0:
                    if fault.get("times", -1) > 0:
                        fault["times"] -= 1
                    return dict(fault)
        return None


def parse_multipart(content_type, body):
    boundary = None
    for item in content_type.split(";")[1:]:
        key, _, value = item.strip().partition("=")
        if key.lower() == "boundary":
            boundary = value.strip('"')
    if not boundary:
        return []
    # Positions in the body, and one copy of each part's data: uploads are
    # tens of megabytes.
    delimiter = b"--" + boundary.encode()
    parts = []
    start = body.find(delimiter)
    while start >= 0:
        start += len(delimiter)
        if body.startswith(b"--", start):
            break
        end = body.find(delimiter, start)
        last = end < 0
        if last:
            end = len(body)
        if body.startswith(b"\r\n", start):
            start += 2
        head_end = body.find(b"\r\n\r\n", start, end)
        data_start = end if head_end < 0 else head_end + 4
        head = body[start:head_end if head_end >= 0 else end]
        data_end = end - 2 if body.startswith(b"\r\n", end - 2) and end - 2 >= data_start else end
        part = {"name": "", "filename": None, "content_type": "", "data": body[data_start:data_end]}
        for line in head.decode(errors="replace").split("\r\n"):
            name, _, value = line.partition(":")
            if name.strip().lower() == "content-disposition":
                for item in value.split(";")[1:]:
                    k, _, v = item.strip().partition("=")
                    if k == "name":
                        part["name"] = v.strip('"')
                    elif k == "filename":
                        part["filename"] = v.strip('"')
            elif name.strip().lower() == "content-type":
                part["content_type"] = value.strip()
        parts.append(part)
        if last:
            break
        start = end
    return parts


def logged(entry):
    """A request of the log as the control interface shows it."""
    shown = dict(entry, body_base64=base64.b64encode(entry["body"]).decode())
    del shown["body"]
    shown["parts"] = [{"name": p["name"], "filename": p["filename"], "content_type": p["content_type"],
                       "data_base64": base64.b64encode(p["data"]).decode()} for p in entry["parts"]]
    return shown


class CloudHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def setup(self):
        context = self.server.tls_context
        if context is not None:
            self.request = context.wrap_socket(self.request, server_side=True)
        super().setup()

    @property
    def state(self):
        return self.server.state

    # -- wire ------------------------------------------------------------
    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return data
                data += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def send_reply(self, status, data, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def send_json(self, status, answer):
        self.send_reply(status, json.dumps(answer).encode(), "application/json")

    def refuse(self, message, status=200):
        self.send_json(status, {"success": False, "message": message})

    def succeed(self, data=None, message="OK"):
        answer = {"success": True, "message": message}
        if data is not None:
            answer["data"] = data
        self.send_json(200, answer)

    # -- request handling --------------------------------------------------
    def handle_any(self):
        body = self.read_body()
        path = self.path.split("?", 1)[0]
        # The log keeps the bytes; they are encoded only when the log is asked
        # for (a 50 MiB upload would otherwise be encoded twice on arrival).
        entry = {"method": self.command, "path": self.path,
                 "headers": [[k, v] for k, v in self.headers.items()],
                 "body": body, "json": None, "parts": []}
        content_type = self.headers.get("Content-Type", "")
        self.fields = {}
        if content_type.startswith("multipart/form-data"):
            self.parts = parse_multipart(content_type, body)
            entry["parts"] = self.parts
        else:
            self.parts = []
            try:
                self.fields = json.loads(body) if body else {}
                entry["json"] = self.fields if body else None
            except ValueError:
                self.fields = {}
        with self.state.lock:
            self.state.requests.append(entry)

        if path == self.server.credentials_path:
            endpoint = "credentials"
        elif path.startswith("/api/"):
            endpoint = path[len("/api/"):]
        else:
            self.send_reply(404, b"not found", "text/plain")
            return
        fault = self.state.take_fault(endpoint)
        if fault is not None and self.apply_fault(fault, endpoint):
            return
        if endpoint == "credentials":
            self.send_reply(200, self.state.credentials_text.encode(), "text/plain")
            return
        if self.server.api_key and self.headers.get("X-Authorization", "") != self.server.api_key:
            self.refuse("Invalid API key.", 401)
            return
        self.dispatch(endpoint)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = handle_any

    def normal_reply_bytes(self, endpoint):
        """What the endpoint would have answered, for the drip and stall faults."""
        with self.state.lock:
            code = self.argument(endpoint)
            e = self.state.experiments.get(int(code)) if code.isdigit() else None
            if endpoint.startswith("user/v1/download-experiment/") and e:
                return e["package"]
            if endpoint.startswith("user/v1/download-info-file/") and e:
                return e["exp_info"]
            if endpoint.startswith("user/v1/download-rtinfo-file/") and e:
                return e["rt_info"]
            if endpoint == "credentials":
                return self.state.credentials_text.encode()
        return json.dumps({"success": True, "message": "OK"}).encode()

    def apply_fault(self, fault, endpoint):
        mode = fault["mode"]
        if mode == "refuse":
            self.refuse(fault.get("message", "Refused."))
        elif mode == "reply":
            self.send_reply(int(fault.get("status", 200)), fault.get("body", "").encode(),
                            fault.get("content_type", "application/json"))
        elif mode == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif mode == "redirect":
            data = self.normal_reply_bytes(endpoint) if fault.get("with_reply") else b""
            self.send_response(int(fault.get("status", 307)))
            self.send_header("Location", fault.get("location", "/api/user/v1/elsewhere"))
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        elif mode == "stall":
            data = self.normal_reply_bytes(endpoint)
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:int(fault.get("after_bytes", 0))])
            self.wfile.flush()
            time.sleep(float(fault.get("seconds", 60)))
            self.close_connection = True
        elif mode == "drip":
            data = self.normal_reply_bytes(endpoint)
            chunk = max(1, int(fault.get("chunk", 64)))
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for start in range(0, len(data), chunk):
                self.wfile.write(data[start:start + chunk])
                self.wfile.flush()
                time.sleep(float(fault.get("delay", 0.05)))
        else:
            return False
        return True

    @staticmethod
    def argument(endpoint):
        parts = endpoint.split("/", 3)
        return urllib.parse.unquote(parts[3]) if len(parts) > 3 else ""

    def signed_in_user(self):
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("Bearer "):
            return None
        with self.state.lock:
            email = self.state.tokens.get(auth[len("Bearer "):])
            return self.state.users.get(email) if email else None

    def dispatch(self, endpoint):
        route = "/".join(endpoint.split("/")[:3])
        user = None
        if any(endpoint.startswith(p) for p in SIGNED_IN):
            user = self.signed_in_user()
            if user is None:
                self.refuse("Unauthenticated.", 401)
                return
            if route.startswith("admin/") and user["role"] != "admin":
                self.refuse("Forbidden.", 403)
                return
        handler = getattr(self, "op_" + route.replace("/", "_").replace("-", "_"), None)
        if handler is None:
            self.refuse("Not found.", 404)
            return
        with self.state.lock:
            handler(self.argument(endpoint), user)

    def experiment_or_refuse(self, code_text):
        e = self.state.experiments.get(int(code_text)) if code_text.isdigit() else None
        if e is None:
            self.refuse("Experiment not found.", 404)
        return e

    def require(self, *keys):
        missing = [k for k in keys if not isinstance(self.fields.get(k), str) or not self.fields.get(k)]
        if missing:
            self.refuse("The %s field is required." % missing[0].replace("_", " "), 422)
            return False
        return True

    # -- participant operations -------------------------------------------
    def op_user_v1_get_experiment_details(self, arg, user):
        e = self.experiment_or_refuse(arg)
        if e:
            self.succeed({"code": e["code"], "name": e["name"], "expiry_date": e["expiry_date"],
                          "is_terminated": e["is_terminated"]})

    def op_user_v1_download_info_file(self, arg, user):
        e = self.experiment_or_refuse(arg)
        if e:
            self.send_reply(200, e["exp_info"], "text/plain")

    def op_user_v1_download_rtinfo_file(self, arg, user):
        e = self.experiment_or_refuse(arg)
        if e:
            self.send_reply(200, e["rt_info"], "text/plain")

    def op_user_v1_download_experiment(self, arg, user):
        e = self.experiment_or_refuse(arg)
        if e:
            self.send_reply(200, e["package"], "application/zip")

    def op_user_v1_update_rtinfo_file(self, arg, user):
        if not self.require("content"):
            return
        e = self.experiment_or_refuse(arg)
        if e:
            e["rt_info"] += self.fields["content"].encode() + b"\n"
            self.succeed()

    def op_user_v1_upload_result(self, arg, user):
        fields = {p["name"]: p for p in self.parts}
        if "experiment_code" not in fields or "result_file" not in fields:
            return self.refuse("The experiment code and the result file are required.", 422)
        code = fields["experiment_code"]["data"].decode(errors="replace")
        e = self.experiment_or_refuse(code)
        if e:
            e["results"].append({"experiment_code": code, "filename": fields["result_file"]["filename"],
                                 "data": fields["result_file"]["data"]})
            self.succeed()

    # -- accounts -----------------------------------------------------------
    def op_user_v1_login(self, arg, user):
        u = self.state.users.get(self.fields.get("email"))
        if u is None or u["password"] != self.fields.get("password"):
            return self.refuse("Invalid credentials.", 401)
        token = secrets.token_hex(16)
        self.state.tokens[token] = u["email"]
        self.succeed({"access_token": token})

    def op_user_v1_signup(self, arg, user):
        if not self.require("name", "email", "password", "number_of_days"):
            return
        if self.fields["email"] in self.state.users:
            return self.refuse("The email has already been taken.", 422)
        self.state.add_user({"email": self.fields["email"], "name": self.fields["name"],
                             "password": self.fields["password"],
                             "expiry_date": today_plus(int(self.fields["number_of_days"]))})
        self.succeed()

    def op_user_v1_forget_password(self, arg, user):
        u = self.state.users.get(self.fields.get("email"))
        if u is None:
            return self.refuse("We can't find a user with that email address.", 404)
        u["reset_token"] = secrets.token_hex(8)
        self.succeed({"reset_password_token": u["reset_token"]})

    def op_user_v1_reset_password(self, arg, user):
        for u in self.state.users.values():
            if u["reset_token"] and u["reset_token"] == self.fields.get("token"):
                u["password"] = self.fields.get("password", "")
                u["reset_token"] = ""
                return self.succeed()
        self.refuse("This password reset token is invalid.", 422)

    def op_user_v1_change_password(self, arg, user):
        if user["password"] != self.fields.get("current_password"):
            return self.refuse("The current password is incorrect.", 422)
        user["password"] = self.fields.get("password", "")
        self.succeed()

    def profile_data(self, u):
        parent = self.state.users.get(u["parent"]) if u["parent"] else None
        size = sum(len(e["package"]) for e in self.state.experiments.values() if e["owner"] == u["email"])
        return {"name": u["name"], "email": u["email"], "set_password": u["set_password"],
                "delegates_count": sum(1 for d in self.state.users.values() if d["parent"] == u["email"]),
                "current_subscription": {"number_of_delegates": u["number_of_delegates"],
                                         "limit_package": u["limit_package"],
                                         "uploaded_experiments_size": size, "expiry_date": u["expiry_date"]},
                "role": {"slug": u["role"]},
                "parent": {"name": parent["name"], "email": parent["email"]} if parent else None}

    def op_user_v1_profile(self, arg, user):
        self.succeed(self.profile_data(user))

    def op_user_v1_update_profile(self, arg, user):
        if "name" in self.fields:
            user["name"] = self.fields["name"]
        if "email" in self.fields and self.fields["email"] != user["email"]:
            self.state.users[self.fields["email"]] = self.state.users.pop(user["email"])
            for token, email in self.state.tokens.items():
                if email == user["email"]:
                    self.state.tokens[token] = self.fields["email"]
            user["email"] = self.fields["email"]
        self.succeed()

    def op_user_v1_renew(self, arg, user):
        if self.require("number_of_days"):
            user["expiry_date"] = today_plus(int(self.fields["number_of_days"]))
            self.succeed()

    def op_user_v1_buy_delegates(self, arg, user):
        if self.require("number_of_delegates"):
            user["number_of_delegates"] += int(self.fields["number_of_delegates"])
            self.succeed()

    def op_user_v1_add_delegate(self, arg, user):
        if not self.require("email", "password", "number_of_days"):
            return
        if sum(1 for d in self.state.users.values() if d["parent"] == user["email"]) >= user["number_of_delegates"]:
            return self.refuse("No delegate places left.", 422)
        self.state.add_user({"email": self.fields["email"], "name": self.fields.get("name", ""),
                             "password": self.fields["password"], "role": "delegate", "parent": user["email"],
                             "expiry_date": today_plus(int(self.fields["number_of_days"]))})
        self.succeed()

    def op_user_v1_delete_delegate(self, arg, user):
        d = self.state.users.get(arg)
        if d is None or d["parent"] != user["email"]:
            return self.refuse("Delegate not found.", 404)
        del self.state.users[arg]
        self.succeed()

    def op_user_v1_delegate_to_subscriber(self, arg, user):
        if user["role"] != "delegate":
            return self.refuse("Only a delegate can become a subscriber.", 422)
        if self.require("number_of_days"):
            user.update(role="subscriber", parent="", expiry_date=today_plus(int(self.fields["number_of_days"])))
            self.succeed()

    def op_user_v1_get_delegates(self, arg, user):
        self.succeed([{"name": d["name"], "email": d["email"],
                       "current_subscription": {"expiry_date": d["expiry_date"]}}
                      for d in self.state.users.values() if d["parent"] == user["email"]])

    # -- experiments of a researcher -------------------------------------------
    def owned(self, arg, user):
        e = self.experiment_or_refuse(arg)
        if e and e["owner"] != user["email"]:
            self.refuse("Experiment not found.", 404)
            return None
        return e

    def op_user_v1_get_all_experiments(self, arg, user):
        self.succeed([{"code": e["code"], "name": e["name"], "expiry_date": e["expiry_date"],
                       "is_terminated": e["is_terminated"], "size": len(e["package"])}
                      for e in self.state.experiments.values() if e["owner"] == user["email"]])

    def op_user_v1_upload_experiment(self, arg, user):
        fields = {p["name"]: p for p in self.parts}
        if not all(k in fields for k in ("experiment_file", "info_file", "experiment_expiry_date")):
            return self.refuse("The experiment file, info file and expiry date are required.", 422)
        code = self.state.next_code
        self.state.add_experiment({"code": code, "name": os.path.splitext(fields["experiment_file"]["filename"] or "")[0],
                                   "expiry_date": fields["experiment_expiry_date"]["data"].decode(),
                                   "exp_info": fields["info_file"]["data"].decode(errors="replace"),
                                   "package_base64": base64.b64encode(fields["experiment_file"]["data"]).decode(),
                                   "owner": user["email"]})
        self.succeed({"code": code})

    def op_user_v1_replace_info_file(self, arg, user):
        e = self.owned(arg, user)
        if e:
            info = [p for p in self.parts if p["name"] == "info_file"]
            if not info:
                return self.refuse("The info file is required.", 422)
            e["exp_info"] = info[0]["data"]
            self.succeed()

    def op_user_v1_delete_experiment(self, arg, user):
        e = self.owned(arg, user)
        if e:
            e["is_terminated"] = 1
            self.succeed()

    def op_user_v1_extend_experiment_expiry_date(self, arg, user):
        e = self.owned(arg, user)
        if e and self.require("number_of_days"):
            current = datetime.date.fromisoformat(e["expiry_date"])
            e["expiry_date"] = (current + datetime.timedelta(days=int(self.fields["number_of_days"]))).isoformat()
            self.succeed()

    def op_user_v1_download_result(self, arg, user):
        e = self.owned(arg, user)
        if e:
            self.send_reply(200, b"".join(r["data"] for r in e["results"]), "text/plain")

    # -- administrator ------------------------------------------------------------
    def op_admin_v1_add_subscriber(self, arg, user):
        self.op_user_v1_signup(arg, user)

    def subscriber_or_refuse(self, email):
        u = self.state.users.get(email)
        if u is None:
            self.refuse("User not found.", 404)
        return u

    def op_admin_v1_delete_subscriber(self, arg, user):
        if self.subscriber_or_refuse(arg):
            del self.state.users[arg]
            self.succeed()

    def op_admin_v1_profile(self, arg, user):
        u = self.subscriber_or_refuse(arg)
        if u:
            self.succeed(self.profile_data(u))

    def op_admin_v1_update_user_profile(self, arg, user):
        u = self.subscriber_or_refuse(arg)
        if u:
            u["name"] = self.fields.get("name", u["name"])
            self.succeed()

    def op_admin_v1_renew_subscription(self, arg, user):
        u = self.subscriber_or_refuse(arg)
        if u and self.require("number_of_days"):
            u["expiry_date"] = today_plus(int(self.fields["number_of_days"]))
            self.succeed()

    def op_admin_v1_buy_delegates(self, arg, user):
        u = self.subscriber_or_refuse(arg)
        if u and self.require("number_of_delegates"):
            u["number_of_delegates"] += int(self.fields["number_of_delegates"])
            self.succeed()

    def op_admin_v1_reduce_delegates(self, arg, user):
        u = self.subscriber_or_refuse(arg)
        if u and self.require("number_of_delegates"):
            u["number_of_delegates"] = max(0, u["number_of_delegates"] - int(self.fields["number_of_delegates"]))
            self.succeed()

    def op_admin_v1_email_types(self, arg, user):
        self.succeed([{"slug": slug, "subject": t["subject"]} for slug, t in self.state.email_types.items()])

    def op_admin_v1_update_email_content(self, arg, user):
        t = self.state.email_types.get(arg)
        if t is None:
            return self.refuse("Email type not found.", 404)
        fields = {p["name"]: p for p in self.parts}
        if "email_subject" not in fields or "file_content" not in fields:
            return self.refuse("The subject and the content file are required.", 422)
        t["subject"] = fields["email_subject"]["data"].decode(errors="replace")
        t["content"] = fields["file_content"]["data"].decode(errors="replace")
        self.succeed()


def control_routes(state, seed_folder):
    def locked(function):
        def run(arg, body):
            with state.lock:
                return function(arg, body)
        return run

    def add_experiment(arg, body):
        state.add_experiment(body, seed_folder)
        return 200, {"code": int(body["code"])}

    def get_experiment(arg, body):
        code = int(arg)
        if code not in state.experiments:
            return 404, {"error": "no experiment %d" % code}
        return 200, state.experiment_view(code)

    def add_user(arg, body):
        state.add_user(body)
        return 200, {}

    def add_fault(arg, body):
        if body.get("mode") not in ("refuse", "reply", "drop", "stall", "drip", "redirect"):
            return 400, {"error": "unknown fault mode %r" % body.get("mode")}
        state.faults.insert(0, dict(body, endpoint=body["endpoint"]))
        return 200, {}

    def clear_faults(arg, body):
        state.faults.clear()
        return 200, {}

    def get_requests(arg, body):
        return 200, {"requests": [logged(entry) for entry in state.requests]}

    def reset(arg, body):
        fresh = CloudState(state.credentials_text)
        for name in ("experiments", "users", "tokens", "faults", "requests", "email_types"):
            setattr(state, name, getattr(fresh, name))
        return 200, {}

    def clear_requests(arg, body):
        state.requests.clear()
        return 200, {}

    def set_credentials(arg, body):
        state.credentials_text = body["text"]
        return 200, {}

    routes = {("POST", "experiments"): add_experiment, ("GET", "experiments"): get_experiment,
              ("POST", "users"): add_user, ("POST", "faults"): add_fault, ("DELETE", "faults"): clear_faults,
              ("GET", "requests"): get_requests, ("DELETE", "requests"): clear_requests,
              ("PUT", "mail-credentials"): set_credentials,
              ("DELETE", "state"): reset, ("GET", "health"): lambda a, b: (200, {})}
    return {key: locked(function) for key, function in routes.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="port of the service on 127.0.0.1 (default: any free)")
    parser.add_argument("--control-port", type=int, default=0, help="port of the control interface (default: any free)")
    parser.add_argument("--cert", help="server certificate (PEM); with --key serves HTTPS")
    parser.add_argument("--key", help="server private key (PEM)")
    parser.add_argument("--api-key", default="", help="the X-Authorization value required (default: none checked)")
    parser.add_argument("--credentials-path", default=DEFAULT_CREDENTIALS_PATH,
                        help="path of the relay-credentials address (default: %(default)s)")
    parser.add_argument("--credentials-text", default="",
                        help="the credentials reply: a first line, then password and user name lines")
    parser.add_argument("--seed", help="JSON file with experiments and users to start with")
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error("--cert and --key go together")

    state = CloudState(args.credentials_text)
    seed_folder = "."
    if args.seed:
        seed_folder = os.path.dirname(os.path.abspath(args.seed))
        with open(args.seed) as f:
            seed = json.load(f)
        for spec in seed.get("experiments", []):
            state.add_experiment(spec, seed_folder)
        for spec in seed.get("users", []):
            state.add_user(spec)
        if "mail_credentials" in seed:
            state.credentials_text = seed["mail_credentials"]

    server = fake_common.QuietServer((fake_common.LOOPBACK, args.port), CloudHandler)
    server.state = state
    server.api_key = args.api_key
    server.credentials_path = args.credentials_path
    server.tls_context = fake_common.server_tls_context(args.cert, args.key) if args.cert else None
    threading.Thread(target=server.serve_forever, daemon=True).start()
    control = fake_common.start_control_server(control_routes(state, seed_folder), args.control_port)

    scheme = "https" if args.cert else "http"
    port = server.server_address[1]
    origin = "%s://127.0.0.1:%d" % (scheme, port)
    fake_common.report_ready({"port": port, "control_port": control.server_address[1], "scheme": scheme,
                              "base_url": origin + "/api/", "credentials_url": origin + args.credentials_path})
    fake_common.wait_forever()


if __name__ == "__main__":
    main()
