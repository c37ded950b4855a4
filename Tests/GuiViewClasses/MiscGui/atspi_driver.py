#!/usr/bin/python3
"""Drives ambrix from outside through the accessibility bus, as a screen
reader user would: waits for texts to show, types into fields, presses
buttons. The program is "ambrix" unless ATSPI_APP_NAME names another. Steps
come as one JSON list on the command line:
  {"wait": TEXT, "role": ROLE}  a showing label or button with this name (and,
                                when given, this role name, e.g. "page tab")
  {"active": TITLE}             the window with this title has the focus
  {"type": TEXT, "field": N}    into the N-th showing text field
  {"click": NAME}               a showing push button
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
    deadline = time.time() + TIMEOUT
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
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
        elif "type" in step:
            fields = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.getState().contains(pyatspi.STATE_EDITABLE))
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
