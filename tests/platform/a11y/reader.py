#!/usr/bin/python3
"""A screen reader's view of the Sooth window, through pyatspi (the library Orca reads with).

usage: reader.py ball LANGUAGE_FILE EXPECTED_JSON press|tap
       reader.py story LANGUAGE_FILE EXPECTED_JSON
       reader.py focus LANGUAGE_FILE EXPECTED_JSON
       reader.py ad LANGUAGE_FILE EXPECTED_JSON INTERFACE_FOLDER

Prints the tree as a reader finds it; fails (status 1, one line) when it is not what the window
shows. EXPECTED_JSON is `sooth today --json` for the same store and language.
"""
import json
import os
import subprocess
import sys
import time
import tomllib

import pyatspi
from gi.repository import GLib

events = []


def heard(event):
    events.append((event.type, event.source.name if event.source else "", str(event.any_data), event.detail1))


pyatspi.Registry.registerEventListener(heard, "object:announcement", "object:state-changed:focused", "window:activate")


def fail(what):
    print("FAIL: " + what, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def await_(condition, what, seconds=30):
    """Polls a condition while events arrive: for the window to get somewhere, never a measure."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = condition()
        except GLib.GError:
            # An element went between listing and reading it: the tree is read again.
            value = None
        if value:
            return value
        pump(0.1)
    fail(what() if callable(what) else what)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "Sooth"), None)


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)
    return out


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def describe(root):
    lines = []
    for depth, node in walk(root):
        line = "  " * depth + f"[{node.getRoleName()}] {node.name!r}"
        if node.getRole() != pyatspi.ROLE_APPLICATION:
            line += " at %d,%d %dx%d" % extents(node)
        states = node.getState()
        if states.contains(pyatspi.STATE_FOCUSED):
            line += " focused"
        try:
            action = node.queryAction()
            line += " actions: " + ", ".join(action.getName(i) for i in range(action.nActions))
        except NotImplementedError:
            pass
        lines.append(line)
    return "\n".join(lines)


def of_role(root, role):
    return [n for _, n in walk(root) if n.getRole() == role]


def labels(root):
    texts = []
    for node in of_role(root, pyatspi.ROLE_LABEL):
        text = node.queryText()
        texts.append(text.getText(0, text.characterCount))
    return texts


def button(root, name):
    return next((b for b in of_role(root, pyatspi.ROLE_PUSH_BUTTON) if b.name == name), None)


def key(name):
    window = subprocess.run(["xdotool", "search", "--name", "^Sooth$"], capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], capture_output=True)
    subprocess.run(["xdotool", "key", "--window", window[0], name], check=True)


def click(node):
    x, y, w, h = extents(node)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)


def revealed(root, expected):
    shown = labels(root)
    return all(expected[k] in shown for k in ("date", "prediction", "tomorrow"))


def announced(expected):
    told = [e[2] for e in events if e[0] == "object:announcement"]
    return expected["prediction"] + "\n" + expected["date"] in told


def ball(names, expected, how):
    root = await_(app, "Sooth is not on the accessibility bus")
    await_(lambda: of_role(root, pyatspi.ROLE_LABEL), "no label on the Ball screen")
    print("--- Ball, as it opens")
    print(await_(lambda: describe(root), "the tree cannot be read"))
    # The splash passes, then the reveal: Space touches the screen, as it would for anyone.
    await_(lambda: any(t == names["interface"]["tap"] for t in labels(root)), "no tap prompt")
    key("space")
    await_(lambda: revealed(root, expected), lambda: "the labels do not hold the revealed lines: %r" % labels(root))
    await_(lambda: announced(expected), lambda: "the reveal was not announced: %r" % events)
    dialogs = await_(lambda: of_role(root, pyatspi.ROLE_DIALOG), "the rating window is not a dialog")
    stars = [names["button_names"]["Star%d" % i] for i in range(1, 6)]
    held = [b.name for b in of_role(dialogs[0], pyatspi.ROLE_PUSH_BUTTON)]
    for name in stars + [names["button_names"]["Otziv_Okno_Close"]]:
        if name not in held:
            fail("the rating window has no button %r: %r" % (name, held))
    print("--- Ball, revealed, with the rating window")
    print(await_(lambda: describe(root), "the tree cannot be read"))
    five = button(root, stars[4])
    if how == "press":
        if not five.queryAction().doAction(0):
            fail("doAction(0) on %r was refused" % stars[4])
    else:
        click(five)
    thanks = names["interface"]["Otziv_Otmena"]
    await_(lambda: thanks in labels(root), lambda: "no thanks after %s on %r: %r" % (how, stars[4], labels(root)))
    print("--- Ball, after the five stars (%s)" % how)
    print(await_(lambda: describe(root), "the tree cannot be read"))


def story(names, expected):
    root = await_(app, "Sooth is not on the accessibility bus")
    await_(lambda: names["prompts"]["tap"] in labels(root), lambda: "no tap prompt: %r" % labels(root))
    print("--- Story, as it opens")
    print(await_(lambda: describe(root), "the tree cannot be read"))
    # Space is the first touch; once the covers have parted the sphere answers, and is offered.
    key("space")
    # A reader that never heard the window become active ignores all else it says.
    await_(lambda: any(e[0] == "window:activate" and e[1] == "Sooth" for e in events),
           lambda: "the window was never told active: %r" % events)
    sphere_name = names["button_names"]["Sphere"]
    sphere = await_(lambda: button(root, sphere_name), "no button %r on the Story screen" % sphere_name)
    print("--- Story, the sphere waiting")
    print(await_(lambda: describe(root), "the tree cannot be read"))
    if not sphere.queryAction().doAction(0):
        fail("doAction(0) on %r was refused" % sphere_name)
    await_(lambda: revealed(root, expected), lambda: "the labels do not hold the revealed lines: %r" % labels(root), 60)
    await_(lambda: announced(expected), lambda: "the reveal was not announced: %r" % events)
    print("--- Story, revealed")
    print(await_(lambda: describe(root), "the tree cannot be read"))


def focus(names, expected):
    root = await_(app, "Sooth is not on the accessibility bus")
    await_(lambda: any(t == names["interface"]["tap"] for t in labels(root)), "no tap prompt")
    key("space")
    await_(lambda: revealed(root, expected), lambda: "the labels do not hold the revealed lines: %r" % labels(root))
    await_(lambda: of_role(root, pyatspi.ROLE_DIALOG), "the rating window is not a dialog")
    # The ring's order: top to bottom, then left to right, as the window moves it.
    buttons = of_role(root, pyatspi.ROLE_PUSH_BUTTON)
    ring = [b.name for b in sorted(buttons, key=lambda b: (round(extents(b)[1] + extents(b)[3] / 2), extents(b)[0]))]
    steps = ring + ring[:1]
    for _ in steps:
        key("Tab")
    focused = lambda: [e[1] for e in events if e[0] == "object:state-changed:focused" and e[3] == 1]
    await_(lambda: len(focused()) >= len(steps), lambda: "focus events %r, the ring's order %r" % (focused(), ring))
    if focused()[: len(steps)] != steps:
        fail("focus events %r, the ring's order %r" % (focused(), steps))
    print("--- Ball, focus events for Tab pressed %d times" % len(steps))
    print("\n".join(focused()))


def interface_words(folder, table, language):
    with open("%s/%s.txt" % (folder, table), encoding="utf-8") as f:
        rows = dict(line.rstrip("\n").split("\t", 1) for line in f if "\t" in line and not line.startswith("#"))
    return rows[language]


def ad(folder, language):
    """The house ad offering the morning notification, as it shows over the Story screen."""
    words = {t: interface_words(folder, t, language) for t in ("ad_notify_title", "ad_notify_body", "ad_turn_on", "ad_close")}
    root = await_(app, "Sooth is not on the accessibility bus")
    # The ad closes by itself after a few seconds: it is read and pressed as soon as it is found.
    dialog = await_(lambda: of_role(root, pyatspi.ROLE_DIALOG), "the house ad is not a dialog")[0]
    close = await_(lambda: button(dialog, words["ad_close"]), "the house ad has no button %r" % words["ad_close"])
    said = [words["ad_notify_title"], words["ad_notify_body"]]
    if dialog.name != said[0] or labels(dialog) != said:
        fail("the house ad is named %r and says %r, not %r" % (dialog.name, labels(dialog), said))
    held = [b.name for b in of_role(dialog, pyatspi.ROLE_PUSH_BUTTON)]
    if held != [words["ad_close"], words["ad_turn_on"]]:
        fail("the house ad's buttons are %r" % held)
    tree = describe(root)
    if not close.queryAction().doAction(0):
        fail("doAction(0) on %r was refused" % words["ad_close"])
    print("--- Story, the house ad")
    print(tree)
    told = "\n".join(said)
    await_(lambda: told in [e[2] for e in events if e[0] == "object:announcement"],
           lambda: "the house ad was not announced: %r" % events)
    await_(lambda: not of_role(root, pyatspi.ROLE_DIALOG), "the house ad stayed after its close button's action")
    print("--- Story, the house ad closed")
    print(await_(lambda: describe(root), "the tree cannot be read"))


def main():
    mode, language_file, expected_json = sys.argv[1:4]
    if mode == "ad":
        ad(sys.argv[4], os.path.basename(language_file).removesuffix(".toml"))
        return
    with open(language_file, "rb") as f:
        names = tomllib.load(f)
    expected = json.loads(expected_json)
    if mode == "ball":
        ball(names, expected, sys.argv[4])
    elif mode == "story":
        story(names, expected)
    elif mode == "focus":
        focus(names, expected)
    else:
        fail("unknown mode " + mode)


main()
