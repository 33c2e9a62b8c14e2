"""The main window as the tests find it: its caption, the colours and texts they
look for, the palette's geometry, and the controls' places and sizes as the
program prints them (--print-layout), in the window's client area."""

CAPTION = "Tintbox"
# The plain message of a program that finds no pictures.
NO_PICTURES = "Нет картинок. Программа будет завершена!"

WINDOW = (173, 255, 91)   # the window's background, and Panel1's
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
GRAY = (128, 128, 128)    # the selection frame sh and the navigation captions
FOOTER = (105, 210, 0)    # the footer label f
TEAL = (82, 177, 176)     # the wait picture's disc, opaque over the window colour

# The palette on Panel1: buttons of PALETTE_SIDE from (PALETTE_LEFT, PALETTE_TOP),
# PALETTE_STEP apart, PALETTE_ROW to a row; the 64 x 64 frame sh sits
# FRAME_MARGIN outside the selected one.
PALETTE_LEFT = PALETTE_TOP = 16
PALETTE_SIDE = 50
PALETTE_STEP = 66
PALETTE_ROW = 5
PALETTE_MAX = 10
FRAME_MARGIN = 7
FRAME_SIDE = 64
BUTTON_BORDER = 4  # the frame drawn round a palette button's face

# A point of the thumbnail ex left of the firework an: the window colour once ex hides.
THUMB = ("ex", 7, 74)


class MainWindow:
    """The main window where it is on the screen: its controls as screen points.
    game: the Game whose window it is; its printed layout places the controls."""

    def __init__(self, display, wid, game):
        self.display, self.wid, self.game = display, wid, game
        self.layout = game.layout()
        self.x, self.y, self.width, self.height = display.settled_geometry(wid)

    def client(self):
        """(width, height) of the client area as the program laid it out."""
        return tuple(self.layout["client"])

    def rect(self, name):
        """(left, top, width, height) of control name in the window's client area."""
        return tuple(self.layout[name])

    def size(self, name):
        """(width, height) of control name."""
        return self.rect(name)[2:]

    def palette_button(self, k):
        """(left, top, width, height) of palette button k (0 the first) in the window."""
        px, py, _, _ = self.rect("Panel1")
        return (px + PALETTE_LEFT + PALETTE_STEP * (k % PALETTE_ROW),
                py + PALETTE_TOP + PALETTE_STEP * (k // PALETTE_ROW), PALETTE_SIDE, PALETTE_SIDE)

    def selection_frame(self, k):
        """(left, top, width, height) of the frame sh round palette button k."""
        left, top, _, _ = self.palette_button(k)
        return left - FRAME_MARGIN, top - FRAME_MARGIN, FRAME_SIDE, FRAME_SIDE

    def at(self, name, dx=None, dy=None):
        """A screen point in control name: (dx, dy) from its corner, or its centre."""
        left, top, width, height = self.rect(name)
        return (self.x + left + (width // 2 if dx is None else dx),
                self.y + top + (height // 2 if dy is None else dy))

    def picture(self, px, py):
        """The screen point of picture pixel (px, py)."""
        return self.at("im", px, py)

    def button(self, k):
        """The centre of palette button k (0 the first)."""
        left, top, width, height = self.palette_button(k)
        return self.x + left + width // 2, self.y + top + height // 2

    def button_face(self, k):
        """(left, top, right, bottom) on the screen of palette button k inside its
        border, a pixel clear of it: where the button's colour and digit show."""
        left, top, width, height = self.palette_button(k)
        inset = BUTTON_BORDER + 1
        return (self.x + left + inset, self.y + top + inset,
                self.x + left + width - inset, self.y + top + height - inset)

    def frame_edge(self, k):
        """A pixel of the left edge of the selection frame round palette button k."""
        left, top, _, height = self.selection_frame(k)
        return self.x + left, self.y + top + height // 2

    def palette_size(self, shot):
        """How many palette buttons the screenshot shows."""
        return sum(1 for k in range(PALETTE_MAX) if shot.pixel(*self.button(k)) != WINDOW)

    def click(self, name, dx=None, dy=None, button=1):
        self.display.click(*self.at(name, dx, dy), button=button)

    def shot(self):
        """A screenshot of the client area."""
        return self.display.screenshot(self.x, self.y, self.width, self.height)

    def picture_area(self, shot):
        """The picture area's pixels in a screenshot, as bytes."""
        return shot.rows(*self.at("im", 0, 0), *self.size("im"))

    def wait_palette(self, colours, what=None, timeout=30.0):
        """Waits for a palette of colours buttons; the screenshot that shows it."""
        return self.display.wait_shot(what or f"a palette of {colours}",
                                      lambda s: self.palette_size(s) == colours, timeout)

    def wait_picture(self, colours, areas, what, timeout=30.0):
        """Waits for a picture with a palette of colours buttons whose areas (the
        checker's (x, y, colour) seeds) are all blank; the screenshot that shows it.
        Tells a newly opened picture from the last one when their palettes are alike."""
        return self.display.wait_shot(what, lambda s: self.palette_size(s) == colours and all(
            s.pixel(*self.picture(ax, ay)) == WHITE for ax, ay, _ in areas), timeout)

    def counter_preset(self):
        """Opens the counter's input box; the number it offers, read through the
        clipboard. The box stays open."""
        self.click("index")
        self.display.find_window("^Выбор картинки$")
        return self.display.copy().strip()

