"""Zooming in to play small areas: the wheel zooms about the pointer and the picture point under it
stays there, a click at 4x fills the area under the pointer, the wheel back to 1x gives the screen
exactly as it was, and with the numbers on a narrow sun ray of picture 10, too narrow for a digit
at 1x, shows its digit at 4x, which tesseract reads back as the ray's colour's."""
import importlib.machinery
import importlib.util
import math
import pathlib
import tempfile
import time

import harness
from harness import WHITE, BLACK

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
UP, DOWN = 4, 5  # the wheel's notches as buttons: away from the player zooms in


def ocr_tools():
    """The screen reader of scripts/check-numbers-ocr: one way to read a digit back."""
    path = str(ROOT / "scripts" / "check-numbers-ocr")
    loader = importlib.machinery.SourceFileLoader("check_numbers_ocr", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def area(picture, seed):
    """The set of picture points of the area (up to black) holding seed in an Image."""
    todo, seen = [seed], {seed}
    while todo:
        x, y = todo.pop()
        for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if q in seen or not (0 <= q[0] < picture.width and 0 <= q[1] < picture.height):
                continue
            if picture.pixel(*q) == BLACK:
                continue
            seen.add(q)
            todo.append(q)
    return seen


def under(p, d, zoom):
    """The picture pixel a pointer at picture pixel p shows d screen pixels away, zoomed about it."""
    return p + math.floor(0.5 + d / zoom)


class Zoom(harness.TestCase):
    def setUp(self):
        self.win, self.off = self.start_on_picture_1()

    def settled(self, what, predicate=lambda s: True):
        """The window's screenshot once it reads the same twice, 200 ms apart, and predicate holds."""
        def check():
            a = self.win.shot()
            time.sleep(0.2)
            b = self.win.shot()
            return b if a.data == b.data and predicate(b) else None
        return harness.wait_for(what, check)

    def wheel(self, px, py, button, notches):
        x, y = self.win.picture(px, py)
        # mousemove --sync waits for the pointer to move: not when it is there already.
        if self.display.run("xdotool", "getmouselocation", "--shell").split()[:2] != [f"X={x}",
                                                                                      f"Y={y}"]:
            self.display.run("xdotool", "mousemove", "--sync", str(x), str(y))
        for _ in range(notches):
            self.display.run("xdotool", "click", str(button))

    def picture_at(self, shot, px, py):
        return shot.pixel(*self.win.picture(px, py))

    def zoomed_about(self, shot, base, p, zoom, reach=40):
        """Whether the screen round p shows the 1x screen base zoomed about p."""
        return all(self.picture_at(shot, p[0] + dx, p[1] + dy) ==
                   self.picture_at(base, under(p[0], dx, zoom), under(p[1], dy, zoom))
                   for dy in range(-reach, reach + 1, 3) for dx in range(-reach, reach + 1, 3))

    def test_the_wheel_keeps_the_point_and_a_click_at_4x_fills_the_area_under_it(self):
        colours, areas = self.catalogue[1]
        off = self.win.shot()
        # A seed of an area inside the part a 4x view about a point left of and above it shows.
        ax, ay, want = next((x, y, c) for x, y, c in areas if 40 <= x < 300 and 30 <= y < 220)
        p = (ax - 20, ay - 10)
        self.wheel(*p, UP, 3)
        self.settled("2x about the pointer", lambda s: self.zoomed_about(s, off, p, 2))
        self.wheel(*p, UP, 3)
        self.settled("4x about the pointer", lambda s: self.zoomed_about(s, off, p, 4))
        self.wheel(*p, DOWN, 6)
        self.settled("1x again, exactly as before", lambda s: s.data == off.data)

        # At 4x a click 80, 40 pixels off the pointer lands on the seed's area.
        self.wheel(*p, UP, 6)
        self.settled("4x again", lambda s: self.zoomed_about(s, off, p, 4))
        k = [off.pixel(*self.win.button(j)) for j in range(colours)].index(want)
        self.display.key(str((k + 1) % 10))
        q = (p[0] + 80, p[1] + 40)
        self.display.click(*self.win.picture(*q))
        self.settled("the fill at 4x", lambda s: self.picture_at(s, *q) == want)
        self.wheel(*q, DOWN, 6)
        at1x = self.settled("1x with the fill", lambda s: self.picture_at(s, ax, ay) == want)
        # Only the seed's area changed: where the 4x click would have landed at 1x is as it was.
        picture = harness.Image(*self.win.size("im"), self.win.picture_area(off))
        filled = area(picture, (ax, ay))
        for y in range(0, self.win.size("im")[1], 2):
            for x in range(0, self.win.size("im")[0], 2):
                if (x, y) not in filled:
                    self.assertEqual(self.picture_at(at1x, x, y), self.picture_at(off, x, y),
                                     f"changed at {x},{y}")

    def test_a_narrow_sun_ray_gets_its_digit_at_4x(self):
        ocr = ocr_tools()
        finished = harness.Image.read(pathlib.Path(self.args.images) / "10.bmp")
        for _ in range(9):
            self.display.key("Right")
        colours, areas = self.catalogue[10]
        off1x = self.settled("picture 10", lambda s: self.win.palette_size(s) == colours and all(
            self.picture_at(s, x, y) == WHITE for x, y, _ in areas))
        orange = (250, 150, 40)
        rays = [(x, y) for x, y, c in areas if c == orange]
        self.assertEqual(len(rays), 12, "twelve rays")
        self.display.key("n")
        on1x = self.settled("the numbers", lambda s: s.data != off1x.data)
        palette = [off1x.pixel(*self.win.button(j)) for j in range(colours)]
        # The ray the checker finds first: no digit at 1x.
        ray = area(finished, rays[0])
        self.assertTrue(all(self.picture_at(on1x, x, y) == self.picture_at(off1x, x, y)
                            for x, y in ray), "a digit on the ray at 1x")
        # 4x about the middle of the ray, then the digits off and on again: what changes.
        cx = sum(x for x, _ in ray) // len(ray)
        cy = sum(y for _, y in ray) // len(ray)
        self.display.key("n")
        self.settled("the numbers off", lambda s: s.data == off1x.data)
        self.wheel(cx, cy, UP, 6)
        off4 = self.settled("4x about the ray", lambda s: self.zoomed_about(s, off1x, (cx, cy), 4))
        self.display.key("n")
        on4 = self.settled("the digits at 4x", lambda s: s.data != off4.data)
        x0, y0 = self.win.picture(0, 0)
        width, height = self.win.size("im")
        changed = [(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                   if on4.pixel(x, y) != off4.pixel(x, y)]
        # The digits whose middle shows a pixel of the ray.
        px, py = self.win.picture(cx, cy)
        on_ray = [b for b in ocr.groups(changed)
                  if (under(cx, (b[0] + b[2]) // 2 - px, 4), under(cy, (b[1] + b[3]) // 2 - py, 4))
                  in ray]
        self.assertEqual(len(on_ray), 1, f"one digit on the ray: {on_ray}")
        left, top, right, bottom = on_ray[0]
        self.assertGreaterEqual(bottom - top, 9, "a digit at least 9 pixels high")
        want = str((palette.index(orange) + 1) % 10)
        with tempfile.TemporaryDirectory() as out:
            got = ocr.read_digit(on4, (left - 2, top - 2, right + 2, bottom + 2), ocr.ink_on(WHITE),
                                 pathlib.Path(out) / "ray")
        self.assertEqual(got, want)


if __name__ == "__main__":
    harness.main()
