#!/usr/bin/python3
"""Drives ambrix from outside through the accessibility bus, as a screen
reader user would: waits for texts to show, types into fields, presses
buttons. The program is "ambrix" unless ATSPI_APP_NAME names another; with
ATSPI_APP_PID, only the process of that id is looked at (another one of the
same name may be stopped, and asking it anything would wait). Steps
come as one JSON list on the command line:
  {"wait": TEXT, "role": ROLE}  a showing label or button with this name (and,
                                when given, this role name, e.g. "page tab")
  {"active": TITLE}             the window with this title has the focus
  {"type": TEXT, "field": N}    into the N-th showing text field
  {"click": NAME}               a showing push button
  {"focused": N}                the N-th showing text field has the keyboard focus
  {"focused": NAME}             the showing control with this name has it
  {"where": NAME}               prints "at X Y", the middle of a showing push
                                button on the screen, for a click through the
                                X server
Prints "ok" when every step was done, else "FAILED: ..." and exits 1."""

import json
import os
import sys
import time

import pyatspi

TIMEOUT = 40.0


def application():
    name = os.environ.get("ATSPI_APP_NAME", "ambrix")
    pid = int(os.environ.get("ATSPI_APP_PID", "0"))
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                # The bus knows each application's process without asking it.
                if app is None or (pid and app.get_process_id() != pid):
                    continue
                if app.name == name:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def showing(node, found):
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and node.getRole() != pyatspi.ROLE_APPLICATION:
            return
        found.append(node)
        for child in node:
            if child is not None:
                showing(child, found)
    except Exception:
        pass


def matches_safely(predicate, node):
    # A window may go away while it is looked at (the first wizard's view closes).
    try:
        return predicate(node)
    except Exception:
        return False


def find(app, predicate):
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        nodes = []
        showing(app, nodes)
        matches = [n for n in nodes if matches_safely(predicate, n)]
        if matches:
            return matches
        time.sleep(0.2)
    return []


def is_editable_field(node):
    return node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_EDITABLE)


def editable_fields(app):
    nodes = []
    showing(app, nodes)
    return [n for n in nodes if matches_safely(is_editable_field, n)]


def has_focus(app, wanted):
    """Whether the N-th showing text field (a number) or the showing control
    of this name holds the keyboard focus, within the time allowed."""
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        if isinstance(wanted, int):
            fields = editable_fields(app)
            candidates = fields[wanted:wanted + 1]
        else:
            nodes = []
            showing(app, nodes)
            candidates = [n for n in nodes if matches_safely(lambda n: n.name == wanted, n)]
        if any(matches_safely(lambda n: n.getState().contains(pyatspi.STATE_FOCUSED), n) for n in candidates):
            return True
        time.sleep(0.2)
    return False


def focus_holder(app):
    nodes = []
    showing(app, nodes)
    held = [n for n in nodes if matches_safely(lambda n: n.getState().contains(pyatspi.STATE_FOCUSED), n)]
    return ", ".join("%s %r" % (n.getRoleName(), n.name) for n in held) or "nothing"


def main():
    steps = json.loads(sys.argv[1])
    app = application()
    if app is None:
        print("FAILED: %s is not on the accessibility bus" % os.environ.get("ATSPI_APP_NAME", "ambrix"))
        return 1
    for step in steps:
        if "wait" in step:
            role = step.get("role")
            if not find(app, lambda n: n.name == step["wait"] and (role is None or n.getRoleName() == role)):
                print("FAILED: never showed %r" % step["wait"])
                return 1
        elif "active" in step:
            if not find(app, lambda n: n.name == step["active"] and n.getState().contains(pyatspi.STATE_ACTIVE)):
                print("FAILED: %r never had the focus" % step["active"])
                return 1
        elif "focused" in step:
            if not has_focus(app, step["focused"]):
                print("FAILED: %r never had the keyboard focus; %s had it" % (step["focused"], focus_holder(app)))
                return 1
        elif "type" in step:
            fields = find(app, is_editable_field)
            index = step.get("field", 0)
            if len(fields) <= index:
                print("FAILED: no text field %d" % index)
                return 1
            fields[index].queryEditableText().setTextContents(step["type"])
        elif "click" in step:
            buttons = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == step["click"])
            if not buttons:
                print("FAILED: no button %r" % step["click"])
                return 1
            buttons[0].queryAction().doAction(0)
        elif "where" in step:
            buttons = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == step["where"])
            if not buttons:
                print("FAILED: no button %r" % step["where"])
                return 1
            box = buttons[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print("at %d %d" % (box.x + box.width // 2, box.y + box.height // 2))
        time.sleep(0.3)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
