#!/usr/bin/env python3
"""Reads Welmora's window as a screen reader does, over AT-SPI.

  read_window.py --program WELMORA --project FILE.wlm [--timeout SECONDS]

Starts the program with the project on the X display and the session bus it
is given (run it under xvfb-run and dbus-run-session), finds the program on
the AT-SPI desktop and checks what a screen reader reads there:

  * the tab list has a name;
  * every node that takes the focus has a name;
  * the menu bar's entries are read without the marks of their letters and
    tell Alt and their letter as their keys;
  * the three charts are there as charts, named, and their descriptions say
    the project's figures: worked out here from the project file's bytes and
    from the values the window's own fields show over AT-SPI;
  * with the keys on a chart (focus given over AT-SPI, keys through the X
    server), the description reads the chart's read-out and the change is
    announced.

Exit status 0 when everything holds, 1 when something does not, 2 when the
program or the accessibility bus could not be reached.
"""
import argparse
import ctypes
import ctypes.util
import datetime
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

# --- The project file: a little-endian byte stream ------------------------------

OFFSET_HEIGHT = 0
OFFSET_WEIGHT = 8
OFFSET_DAYS = 38
OFFSET_GRID = 42
FIRST_YEAR = 1950
LAST_YEAR = 2150


def read_project(path):
    data = open(path, 'rb').read()
    height, weight = struct.unpack_from('<dd', data, OFFSET_HEIGHT)
    (days,) = struct.unpack_from('<i', data, OFFSET_DAYS)
    weights = {}
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for month in range(1, 13):
            for day in range(1, 32):
                cell = ((year - FIRST_YEAR) * 12 + (month - 1)) * 31 + (day - 1)
                _, w = struct.unpack_from('<dd', data, OFFSET_GRID + 16 * cell)
                if w != 0 and w == w and abs(w) != float('inf'):
                    try:
                        weights[datetime.date(year, month, day)] = w
                    except ValueError:
                        pass  # no such day: the grid has 31 of every month
    return {'height': height, 'weight': weight, 'days': days, 'weights': weights}


# --- The figures, as the program is to describe them ------------------------------

def de(value, decimals=2):
    """A number as the German locale writes it, without grouping."""
    return f'{value:.{decimals}f}'.replace('.', ',')


def de_date(d):
    return d.strftime('%d.%m.%Y')


def parse_de(text):
    return float(text.strip().replace('.', '').replace(',', '.'))


def parse_de_date(text):
    return datetime.datetime.strptime(text.strip(), '%d.%m.%Y').date()


BMI_CLASSES = [(16, 'starkes Untergewicht'), (17, 'mäßiges Untergewicht'),
               (18.5, 'leichtes Untergewicht'), (25, 'Normalgewicht'),
               (30, 'Übergewicht'), (35, 'starkes Übergewicht Grad I'),
               (40, 'starkes Übergewicht Grad II'),
               (float('inf'), 'starkes Übergewicht Grad III')]


def bmi_class(bmi):
    for upper, name in BMI_CLASSES:
        if bmi <= upper:
            return name
    return BMI_CLASSES[-1][1]


def trend_series(weights):
    """The diary's trend by day: from the first weight, a tenth of the way to
    each day's weight, days between two weights on the line between them."""
    days = sorted(weights)
    trend = {days[0]: weights[days[0]]}
    value = weights[days[0]]
    for before, after in zip(days, days[1:]):
        gap = (after - before).days
        for i in range(1, gap + 1):
            d = before + datetime.timedelta(days=i)
            w = weights[after] if d == after else \
                weights[before] + (weights[after] - weights[before]) * i / gap
            value += 0.1 * (w - value)
            trend[d] = value
    return trend


def weekly_rate(trend, day):
    """Least-squares slope of the trend over the 28 days up to day, per week;
    None below 7 days."""
    first = max(day - datetime.timedelta(days=27), min(trend))
    ys = [trend[first + datetime.timedelta(days=i)] for i in range((day - first).days + 1)]
    if len(ys) < 7:
        return None
    n = len(ys)
    mean_x = (n - 1) / 2
    mean_y = sum(ys) / n
    sxy = sum((i - mean_x) * (y - mean_y) for i, y in enumerate(ys))
    sxx = sum((i - mean_x) ** 2 for i in range(n))
    return sxy / sxx * 7


def signed(value):
    text = de(value)
    if not any(c in '123456789' for c in text):
        return de(0)
    return '+' + text if value > 0 else text


# --- AT-SPI -------------------------------------------------------------------------

class Problems:
    def __init__(self):
        self.list = []

    def check(self, ok, message):
        if not ok:
            self.list.append(message)
        return ok


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while being read
        return []


def walk(node, depth=0):
    """Every node below node, depth first; lists and tables are not entered
    (their cells are read by their text)."""
    if depth > 60:
        return
    for c in children(node):
        if c is None:
            continue
        yield c
        if c.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
                               pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE_CELL):
            yield from walk(c, depth + 1)


def path_of(node):
    parts = []
    while node is not None and len(parts) < 40:
        parts.append(f'{node.getRoleName()}:{node.name!r}')
        try:
            node = node.parent
        except Exception:
            break
    return ' < '.join(parts)


def field_text(node):
    """What a field shows: its text, or its value."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return str(node.queryValue().currentValue)


def find_named(root, name, roles=None):
    for n in walk(root):
        if n.name == name and (roles is None or n.getRole() in roles):
            return n
    return None


def page_of(chart):
    """The tab page that holds a chart: its parent."""
    return chart.parent


def registry_running(deadline):
    while time.monotonic() < deadline:
        try:
            pyatspi.Registry.getDesktop(0).childCount
            return True
        except Exception:
            time.sleep(0.3)
    return False


def find_application(pid, deadline):
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == pid:
                    frames = [f for f in children(app) if f is not None and
                              f.getRole() == pyatspi.ROLE_FRAME]
                    if frames:
                        return app, frames[0]
        except Exception:
            pass
        time.sleep(0.3)
    return None, None


def pump(seconds):
    """Lets the event listeners hear what arrived."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        if condition():
            return True
    return condition()


# --- The checks ----------------------------------------------------------------------

CHART_NAMES = ['BMI-Diagramm', 'Gewichtsverlauf der Diät', 'Tagebuch-Diagramm']
# Focusable nodes whose name is their text: the cells of the lists.
READ_BY_TEXT = (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
                pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER, pyatspi.ROLE_TABLE_ROW)


def check_names(frame, problems):
    nodes = list(walk(frame))
    problems.check(len(nodes) > 50, f'only {len(nodes)} nodes in the window')
    tab_lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST]
    problems.check(tab_lists, 'no tab list')
    for t in tab_lists:
        # The list reads the tab shown, the tabs around it their own name.
        problems.check(t.name.strip(), f'tab list without a name: {path_of(t)}')
        problems.check(t.parent.name == 'Registerkarten', f'the tabs are named {t.parent.name!r}')
        tabs = [c.name for c in children(t)
                if c is not None and c.getRole() == pyatspi.ROLE_PAGE_TAB]
        problems.check(len(tabs) == 4 and all(tabs), f'tabs of the tab list: {tabs}')
    focusable = [n for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSABLE)
                 and n.getRole() not in READ_BY_TEXT]
    problems.check(len(focusable) > 30, f'only {len(focusable)} focusable nodes')
    for n in focusable:
        problems.check(n.name.strip(), f'focusable without a name: {path_of(n)}')
    return nodes


def show_tab(nodes, index):
    """Chooses a tab through the tab list, as a screen reader's user does: a
    tab's chart describes what it shows once its tab is shown."""
    for t in (n for n in nodes if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST):
        tabs = [c for c in children(t) if c is not None and c.getRole() == pyatspi.ROLE_PAGE_TAB]
        if index >= len(tabs):
            return False
        action = tabs[index].queryAction()
        return action.nActions > 0 and action.doAction(0)
    return False


# The menu bar's entries, by name, with the letter each tells as its key.
MENU_BAR = {'Datei': 'd', 'Bearbeiten': 'b', 'Ansicht': 'a', 'Hilfe': 'h',
            'Über das Programm...': 'p'}


def key_bindings(node):
    """The key bindings of a node's first action, as AT-SPI hands them on."""
    try:
        action = node.queryAction()
        return action.getKeyBinding(0) if action.nActions > 0 else ''
    except NotImplementedError:
        return ''


def check_menus(nodes, problems):
    """The menu bar's entries are read by their captions without the marks
    of their letters, and each tells its letter as its key (Alt and it)."""
    bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_MENU_BAR]
    if not problems.check(len(bars) == 1, f'{len(bars)} menu bars'):
        return
    entries = {c.name: c for c in children(bars[0]) if c is not None}
    problems.check(sorted(entries) == sorted(MENU_BAR), f'the menu bar holds {sorted(entries)}')
    for name, letter in MENU_BAR.items():
        if name not in entries:
            continue
        keys = key_bindings(entries[name])
        print(f'menu {name}: keys {keys!r}')
        told = [k.replace(' ', '').lower() for k in keys.split(';')]
        problems.check(f'alt+{letter}' in told, f'menu {name} tells the keys {keys!r}')


def check_charts(nodes, project, problems):
    charts = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_CHART}
    for name in CHART_NAMES:
        problems.check(name in charts, f'no chart named {name!r}; charts: {sorted(charts)}')
    if not all(name in charts for name in CHART_NAMES):
        return charts
    for name in CHART_NAMES:
        problems.check(charts[name].getState().contains(pyatspi.STATE_FOCUSABLE),
                       f'{name} takes no focus')
        print(f'{name}: {charts[name].description}')

    # BMI: from the file's height and weight; the field shows the same BMI.
    h, w = project['height'], project['weight']
    bmi = w / (h * h)
    expected = f'BMI {de(bmi)} bei {de(w)} Kg, {bmi_class(bmi)}; Normalgewicht bis ' \
               f'{de(25 * h * h)} Kg'
    said = charts['BMI-Diagramm'].description
    problems.check(said == expected, f'BMI chart says {said!r}, expected {expected!r}')
    bmi_field = find_named(page_of(charts['BMI-Diagramm']), 'Aktueller BMI:')
    problems.check(bmi_field is not None and field_text(bmi_field) == de(bmi),
                   'the BMI field does not show ' + de(bmi))

    # The projection: the file's days and weight, the weight after the diet
    # as its field shows it, below the start for this diet.
    energy = page_of(charts['Gewichtsverlauf der Diät'])
    end_field = find_named(energy, 'Gewicht nach der Diät in Kg:')
    days_field = find_named(energy, 'Anzahl der Tage:')
    if problems.check(end_field is not None and days_field is not None,
                      'the energy tab\'s fields are not found'):
        end = field_text(end_field)
        problems.check(field_text(days_field) == str(project['days']),
                       f'days field shows {field_text(days_field)!r}')
        problems.check(show_tab(nodes, 1), 'the energy tab cannot be chosen')

        def projection_expected():
            return f'Diät über {project["days"]} Tage: von {de(w)} Kg auf ' \
                   f'{field_text(end_field)} Kg'
        wait_for(lambda: charts['Gewichtsverlauf der Diät'].description ==
                 projection_expected(), 5)
        end = field_text(end_field)
        expected = projection_expected()
        said = charts['Gewichtsverlauf der Diät'].description
        problems.check(said == expected,
                       f'projection chart says {said!r}, expected {expected!r}')
        problems.check(parse_de(end) < w, f'the diet ends at {end} Kg, not below {de(w)}')

    # The diary: the span as its date and days fields show it, the weights
    # in it from the file, the trend worked out here.
    diary = page_of(charts['Tagebuch-Diagramm'])
    start_field = find_named(diary, 'Anzeigedatum:')
    span_field = find_named(diary, 'Anzahl der Tage:')
    if problems.check(start_field is not None and span_field is not None,
                      'the diary tab\'s span fields are not found'):
        start = parse_de_date(field_text(start_field))
        last = start + datetime.timedelta(days=int(parse_de(field_text(span_field))))
        inside = sorted(d for d in project['weights'] if start <= d <= last)
        problems.check(len(inside) >= 2, f'the span {start}..{last} holds {len(inside)} weights')
        if len(inside) >= 2:
            first_day, last_day = inside[0], inside[-1]
            trend = trend_series(project['weights'])
            expected = (f'Tagebuch vom {de_date(start)} bis {de_date(last)}: erstes Gewicht '
                        f'{de(project["weights"][first_day])} Kg am {de_date(first_day)}, '
                        f'letztes Gewicht {de(project["weights"][last_day])} Kg am '
                        f'{de_date(last_day)}; Trend am {de_date(last_day)}: '
                        f'{de(trend[last_day])} Kg')
            rate = weekly_rate(trend, last_day)
            if rate is not None:
                expected += f', {signed(rate)} Kg pro Woche'
            problems.check(show_tab(nodes, 2), 'the diary tab cannot be chosen')
            wait_for(lambda: charts['Tagebuch-Diagramm'].description == expected, 5)
            said = charts['Tagebuch-Diagramm'].description
            problems.check(said == expected, f'diary chart says {said!r}, expected {expected!r}')
    return charts


def activate_window(pid):
    """Gives the program's window the X input focus, as a window manager
    would (the virtual display has none): its top-level window is the one
    whose _NET_WM_PID is the program's."""
    x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XRaiseWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        return False
    try:
        wm_pid = x11.XInternAtom(display, b'_NET_WM_PID', 1)
        root = x11.XDefaultRootWindow(display)
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                              ctypes.byref(kids), ctypes.byref(count)):
            return False
        windows = [kids[i] for i in range(count.value)]
        if kids:
            x11.XFree(kids)
        for window in windows:
            kind, fmt = ctypes.c_ulong(), ctypes.c_int()
            items, rest = ctypes.c_ulong(), ctypes.c_ulong()
            data = ctypes.c_void_p()
            cardinal = 6  # XA_CARDINAL
            if x11.XGetWindowProperty(display, window, wm_pid, 0, 1, 0, cardinal,
                                      ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(items),
                                      ctypes.byref(rest), ctypes.byref(data)) != 0:
                continue
            found = items.value == 1 and ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] == pid
            if data:
                x11.XFree(data)
            if found:
                x11.XRaiseWindow(display, window)
                x11.XSetInputFocus(display, window, 2, 0)  # RevertToParent, CurrentTime
                x11.XSync(display, 0)
                return True
        return False
    finally:
        x11.XCloseDisplay(display)


def frame_active(node):
    """Whether the window that holds node is the active one."""
    while node is not None and node.getRole() != pyatspi.ROLE_FRAME:
        node = node.parent
    return node is not None and node.getState().contains(pyatspi.STATE_ACTIVE)


# X key symbols of the keys pressed.
KEYSYMS = {'Home': 0xff50, 'Left': 0xff51, 'Right': 0xff53, 'End': 0xff57,
           'Page_Up': 0xff55, 'Page_Down': 0xff56}


def check_keys(charts, height, pid, problems):
    """The keys on the BMI chart, through the X server, as a user presses
    them: each moves the read-out by a whole kilogram of the weight axis, the
    description reads it with its BMI and the change is announced."""
    chart = charts.get('BMI-Diagramm')
    if chart is None:
        return
    heard = []

    def on_change(event):
        if event.source == chart:
            heard.append(event.source.description)

    kind = 'object:property-change:accessible-description'
    pyatspi.Registry.registerEventListener(on_change, kind)
    try:
        # The window comes forward; the BMI tab is the one shown at the start,
        # its chart takes the focus.
        problems.check(activate_window(pid), 'the program\'s X window is not found')
        wait_for(lambda: frame_active(chart), 10)
        chart.queryComponent().grabFocus()
        focused = wait_for(lambda: chart.getState().contains(pyatspi.STATE_FOCUSED), 10)
        if not problems.check(focused, 'the BMI chart does not take the focus'):
            return
        summary = chart.description
        first = None
        for key, step in [('Home', 0), ('Right', 1), ('Right', 2), ('Left', 1),
                          ('Page_Down', 11), ('Page_Up', 1)]:
            before = len(heard)
            pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
            announced = wait_for(lambda: len(heard) > before and
                                 heard[-1] == chart.description, 10)
            said = chart.description
            if not problems.check(announced and said.startswith(summary + '; Anzeige: '),
                                  f'after {key}: {said!r}, heard {heard[before:]!r}'):
                return
            kg = int(said.rsplit('Anzeige: ', 1)[1].split(' Kg', 1)[0])
            bmi = said.rsplit('BMI: ', 1)[1]
            print(f'{key}: {said[len(summary) + 2:]}')
            if first is None:
                first = kg
            problems.check(kg == first + step, f'after {key}: {kg} Kg, not {first + step}')
            problems.check(bmi == de(kg / (height * height)), f'after {key}: BMI {bmi}')
    finally:
        pyatspi.Registry.deregisterEventListener(on_change, kind)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--project', required=True)
    parser.add_argument('--timeout', type=float, default=60)
    args = parser.parse_args()
    if not os.environ.get('DISPLAY') or not os.environ.get('DBUS_SESSION_BUS_ADDRESS'):
        print('needs an X display and a session bus (xvfb-run, dbus-run-session)')
        return 2

    project = read_project(args.project)
    home = tempfile.mkdtemp(prefix='welmora-atspi-')
    env = dict(os.environ)
    env.update({
        'QT_QPA_PLATFORM': 'xcb',
        'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': '1',
        'QT_ACCESSIBILITY': '1',
        'LANG': 'de_DE.UTF-8',
        'LC_ALL': 'de_DE.UTF-8',
        'LANGUAGE': 'de',
        'XDG_DATA_HOME': os.path.join(home, 'data'),
        'XDG_CONFIG_HOME': os.path.join(home, 'config'),
        'XDG_CACHE_HOME': os.path.join(home, 'cache'),
        'HOME': home,
    })
    # The registry first: a program that comes to the accessibility bus
    # before the registry runs is never listed on the desktop.
    if not registry_running(time.monotonic() + args.timeout):
        print('the AT-SPI registry did not start')
        return 2
    program = subprocess.Popen([args.program, os.path.abspath(args.project)], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    problems = Problems()
    try:
        deadline = time.monotonic() + args.timeout
        app, frame = find_application(program.pid, deadline)
        if frame is None:
            print('the program did not appear on the accessibility desktop')
            desktop = pyatspi.Registry.getDesktop(0)
            for a in children(desktop):
                if a is not None:
                    print(f'  there: {a.name!r}, process {a.get_process_id()}, '
                          f'{a.childCount} windows; the program is process {program.pid}, '
                          f'{"ended" if program.poll() is not None else "running"}')
            return 2
        # The project opens once the window is shown: wait until the BMI
        # chart says the file's weight.
        weight = de(project['weight'])

        def opened():
            charts = [n for n in walk(frame) if n.getRole() == pyatspi.ROLE_CHART]
            return any(f'bei {weight} Kg' in c.description for c in charts)
        if not wait_for(opened, max(1.0, deadline - time.monotonic())):
            print('the project did not open in the window')
            return 2
        nodes = check_names(frame, problems)
        check_menus(nodes, problems)
        charts = check_charts(nodes, project, problems)
        show_tab(nodes, 0)
        check_keys(charts, project['height'], program.pid, problems)
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait(timeout=10)
        shutil.rmtree(home, ignore_errors=True)
    for p in problems.list:
        print('FAIL:', p)
    if problems.list:
        return 1
    print('the window reads as it should')
    return 0


if __name__ == '__main__':
    sys.exit(main())
