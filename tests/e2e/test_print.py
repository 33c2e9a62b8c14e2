"""Ctrl+P: a question, then the desktop's print dialog over the game; Escape closes either, nothing
is printed, and the game goes on."""
import pathlib
import tempfile

import harness

# Qt's own print dialog under the C locale.
PRINT_DIALOG = "^Print$"


class Print(harness.TestCase):
    def setUp(self):
        home = tempfile.TemporaryDirectory(prefix="tintbox-home-")
        self.addCleanup(home.cleanup)
        self.home = pathlib.Path(home.name)
        # The dialogs in Qt's own texts; the print dialog offers a file in HOME.
        self.win, self.shot = self.start_on_picture_1(
            env={"HOME": str(self.home), "LC_ALL": "C", "LANGUAGE": None})

    def question(self):
        """The question's window: the program's second window of the caption Tintbox."""
        def other():
            ids = [w for w in self.display.windows("^Tintbox$") if w != self.win.wid]
            return ids[-1] if ids else None
        return harness.wait_for("the question", other)

    def assert_over_the_game(self, wid, what):
        """wid shows on the screen, over the main window, covering what the game showed there."""
        x, y, w, h = self.display.settled_geometry(wid)
        win = self.win
        self.assertTrue(win.x <= x + w // 2 < win.x + win.width and
                        win.y <= y + h // 2 < win.y + win.height,
                        f"{what} at {x},{y} {w}x{h}, the game at {win.x},{win.y} "
                        f"{win.width}x{win.height}")
        before = self.shot.rows(x, y, w, h)
        self.display.wait_shot(f"{what} on the screen", lambda s: s.rows(x, y, w, h) != before)

    def printed(self):
        return sorted(str(p) for p in self.home.rglob("*.pdf"))

    def test_escape_closes_the_question_and_the_print_dialog(self):
        with self.subTest("the question"):
            self.display.key("ctrl+p")
            wid = self.question()
            self.assert_over_the_game(wid, "the question")
            self.display.key("Escape")
            harness.wait_for("the question to close", lambda: wid not in self.display.windows(
                "^Tintbox$"))
            self.assertEqual(self.display.windows(PRINT_DIALOG), [],
                             "no print dialog after the question is cancelled")

        with self.subTest("the print dialog"):
            self.display.key("ctrl+p")
            self.question()
            self.display.key("Return")  # Yes: the blank page
            dialog = self.display.find_window(PRINT_DIALOG)
            self.assert_over_the_game(dialog, "the print dialog")
            self.display.key("Escape")
            self.display.window_gone(PRINT_DIALOG)
            self.assertEqual(self.printed(), [])

        # The game goes on: a fill still works.
        win = self.win
        colour = self.shot.pixel(*win.button(0))
        target = next((ax, ay) for ax, ay, want in self.catalogue[1][1] if want == colour)
        self.assertEqual(self.display.pixel(*win.picture(*target)), harness.WHITE)
        self.display.click(*win.picture(*target))
        harness.wait_for(f"the area at {target} filled",
                         lambda: self.display.pixel(*win.picture(*target)) == colour)


if __name__ == "__main__":
    harness.main()
