"""Watches where an X window shows on the screen, from the X server's own events.

    python3 mapwatch.py WINDOW

WINDOW is an X window id (decimal or 0x hex), usually one not mapped yet. Prints,
one line each, flushed at once:

    ready                 the watch is on; events from now on are seen
    map X Y               the window appeared on the screen with its top-left at X,Y
    move X Y              while shown, it moved to X,Y (or was restacked there)
    unmap                 it left the screen

Positions are screen coordinates of what is seen: the window itself where nothing
manages it, or the frame a window manager has put it into (openbox reparents every
window it manages; a borderless window's frame lies exactly around it). Events are
read from the root window's substructure, so a window's place at its mapping is the
one its last configure before the mapping gave it, or where it was when the watch
began. Runs until it is killed.
"""
import ctypes
import ctypes.util
import sys

CREATE_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY, REPARENT_NOTIFY, CONFIGURE_NOTIFY = 16, 18, 19, 21, 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

Window = ctypes.c_ulong


class Header(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", Window), ("window", Window)]


class Create(ctypes.Structure):  # XCreateWindowEvent: "event" is the parent
    _fields_ = Header._fields_ + [("x", ctypes.c_int), ("y", ctypes.c_int)]


class Configure(ctypes.Structure):
    _fields_ = Header._fields_ + [("x", ctypes.c_int), ("y", ctypes.c_int)]


class Reparent(ctypes.Structure):
    _fields_ = Header._fields_ + [("parent", Window), ("x", ctypes.c_int), ("y", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("header", Header), ("create", Create), ("configure", Configure), ("reparent", Reparent),
                ("pad", ctypes.c_long * 24)]


class Attributes(ctypes.Structure):  # the start of XWindowAttributes
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("pad", ctypes.c_int * 64)]


def main():
    target = int(sys.argv[1], 0)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = Window
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Attributes)]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("mapwatch: no X display")
    root = x11.XDefaultRootWindow(display)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    start = Attributes()
    if not x11.XGetWindowAttributes(display, target, ctypes.byref(start)):
        sys.exit("mapwatch: no window %s" % sys.argv[1])
    # Root children's places; the watched window, or the frame around it, shows at one.
    places = {target: (start.x, start.y)}
    shown_as = target
    mapped = False
    print("ready", flush=True)
    event = Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        kind, window = event.header.type, event.header.window
        if kind == CREATE_NOTIFY:
            places[window] = (event.create.x, event.create.y)
        elif kind == CONFIGURE_NOTIFY and event.header.event == root:
            places[window] = (event.configure.x, event.configure.y)
            if mapped and window == shown_as:
                print("move %d %d" % places[window], flush=True)
        elif kind == REPARENT_NOTIFY and window == target:
            shown_as = event.reparent.parent if event.reparent.parent != root else target
            if shown_as == target:
                places[target] = (event.reparent.x, event.reparent.y)
        elif kind == MAP_NOTIFY and window == shown_as and not mapped:
            mapped = True
            print("map %d %d" % places.get(window, (start.x, start.y)), flush=True)
        elif kind == UNMAP_NOTIFY and window == shown_as and mapped:
            mapped = False
            print("unmap", flush=True)


if __name__ == "__main__":
    main()
