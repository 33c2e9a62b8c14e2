"""Full screen and the kiosk on a 1920 x 1080 screen: F11 grows the whole game to fit the
screen, a palette button and a fill answer where they are drawn, F11 or Escape gives the 1x
window back pixel for pixel; --kiosk stays full screen through the close, Alt+F4, Escape and
F11 until Shift+Ctrl+Escape ends it."""
import harness
from harness import GRAY, WHITE, WINDOW, layout

SCREEN = (1920, 1080)
# The largest factor at which the window, 992 x 507 with its frame, fits the screen.
FACTOR = min(SCREEN[0] / 992, SCREEN[1] / 507)
# The 990 x 484 client area times the factor, centred.
OFFSET = ((SCREEN[0] - 990 * FACTOR) / 2, (SCREEN[1] - 484 * FACTOR) / 2)


def scaled(x, y):
    """The screen point where the 1x client point (x, y) is drawn in full screen (the
    middle of that pixel)."""
    return int(OFFSET[0] + (x + 0.5) * FACTOR), int(OFFSET[1] + (y + 0.5) * FACTOR)


def button(rect, k):
    """The middle of palette button k in full screen; rect gives the 1x layout."""
    left, top, width, height = palette_button(rect, k)
    return scaled(left + width // 2, top + height // 2)


def palette_button(rect, k):
    px, py, _, _ = rect("Panel1")
    return (px + layout.PALETTE_LEFT + layout.PALETTE_STEP * (k % layout.PALETTE_ROW),
            py + layout.PALETTE_TOP + layout.PALETTE_STEP * (k // layout.PALETTE_ROW),
            layout.PALETTE_SIDE, layout.PALETTE_SIDE)


def frame_edge(rect, k):
    """A pixel of the selection frame's left edge round palette button k, in full screen."""
    left, top, _, _ = palette_button(rect, k)
    return scaled(left - layout.FRAME_MARGIN, top - layout.FRAME_MARGIN + layout.FRAME_SIDE // 2)


def picture(rect, px, py):
    left, top, _, _ = rect("im")
    return scaled(left + px, top + py)


def unscaled(printed):
    """The 1x layout of a game that printed its layout in full screen."""
    def rect(name):
        left, top, width, height = printed[name]
        return (round((left - OFFSET[0]) / FACTOR), round((top - OFFSET[1]) / FACTOR),
                round(width / FACTOR), round(height / FACTOR))
    return rect


class FullScreen(harness.TestCase):
    screen_size = SCREEN

    def wait_full_screen(self, wid, rect):
        self.assertEqual(self.display.settled_geometry(wid), (0, 0, *SCREEN))
        # The game drawn large: the window colour round it, the first palette button framed.
        return self.display.wait_shot("the game in full screen", lambda s: s.pixel(0, 0) == WINDOW
                                      and s.pixel(*frame_edge(rect, 0)) == GRAY)

    def park_pointer(self, win):
        # Where nothing reacts to it, the same for every screenshot compared.
        self.display.move(win.x + 643, win.y + 1)

    def test_f11_and_back(self):
        win, _ = self.start_on_picture_1()
        colours, areas = self.catalogue[1]
        self.park_pointer(win)
        geometry = self.display.settled_geometry(win.wid)
        outer = self.display.outer_geometry(win.wid)
        before = self.display.screenshot().rows(*geometry)
        for leave in ("F11", "Escape"):
            with self.subTest(leave=leave):
                self.display.key("F11")
                shot = self.wait_full_screen(win.wid, win.rect)
                if leave == "Escape":
                    # A palette button and a fill where they are drawn.
                    k, (ax, ay, colour) = next((k, a) for k in range(colours) for a in areas
                                               if a[2] == shot.pixel(*button(win.rect, k)) != WHITE)
                    self.display.click(*button(win.rect, k))
                    self.display.wait_shot(f"the frame round button {k + 1}", lambda s: s.pixel(
                        *frame_edge(win.rect, k)) == GRAY and (k == 0 or s.pixel(
                            *frame_edge(win.rect, 0)) != GRAY))
                    self.display.click(*picture(win.rect, ax, ay))
                    harness.wait_for(f"area {ax},{ay} filled",
                                     lambda: self.display.pixel(*picture(win.rect, ax, ay)) == colour)
                self.display.key(leave)
                self.assertEqual(self.display.settled_geometry(win.wid), geometry)
                self.assertEqual(self.display.outer_geometry(win.wid), outer)
                self.park_pointer(win)
                if leave == "F11":
                    # Pixel for pixel the window it was.
                    self.display.wait_shot("the window as it was",
                                           lambda s: s.rows(*geometry) == before)
                else:
                    harness.wait_for("the fill at 1x",
                                     lambda: self.display.pixel(*win.picture(ax, ay)) == colour)

    def test_kiosk(self):
        game = self.start(args=["--kiosk"])
        wid = game.find_window()
        rect = unscaled(game.layout())
        self.wait_full_screen(wid, rect)
        shot = self.display.screenshot()
        colours = sum(1 for k in range(layout.PALETTE_MAX) if shot.pixel(*button(rect, k)) != WINDOW)
        self.assertGreaterEqual(colours, 2)
        attempts = [("the window manager's close", lambda: self.display.close_window(wid)),
                    ("Alt+F4", lambda: self.display.key("alt+F4")),
                    ("Escape", lambda: self.display.key("Escape")),
                    ("F11", lambda: self.display.key("F11"))]
        for n, (what, attempt) in enumerate(attempts):
            with self.subTest(what):
                attempt()
                # A palette key after it: once its frame moves, the attempt has been seen too.
                k = 1 - n % 2
                self.display.key(str(k + 1))
                self.display.wait_shot(f"the frame round button {k + 1}", lambda s: s.pixel(
                    *frame_edge(rect, k)) == GRAY and s.pixel(*frame_edge(rect, 1 - k)) != GRAY)
                self.assertIsNone(game.proc.poll(), "the game runs")
                self.assertEqual(self.display.settled_geometry(wid), (0, 0, *SCREEN))
        self.display.key("ctrl+shift+Escape")
        self.assertEqual(game.exit_code(timeout=30), 0)


if __name__ == "__main__":
    harness.main()
